#include "core/eventConfig.h"

#include <initializer_list>
#include <utility>

#include "core/App.h"

namespace core {
namespace {

// A family of click records: the global names are the prefix followed by each
// suffix; the event ids are the family's page id, "-" and numbers counted up
// from `first`; the descriptions are the page's name, "-" and the click.
struct Family {
    const char* prefix;
    const char* page;
    const char* pageName;
    int first;
    std::initializer_list<std::pair<const char*, const char*>> clicks;
};

const std::initializer_list<Family> kFamilies = {
    {"g_event_Active_", "H80001", "活动弹窗", 1,
     {{"BtnActive", "活动标签"}, {"BtnDiscount", "优惠标签"}, {"btn51Fish", "51捕鱼"},
      {"btn51Fish_GotoGame", "51捕鱼前往游戏"}, {"btnAntiAddiction", "防沉迷公告"},
      {"btnAntiCheating", "防作弊公告"}, {"btnCopy", "复制"}, {"btnDetail", "查看详情"},
      {"btnFollowSubscription", "关注公众号"}, {"btnHealth", "健康游戏公告"},
      {"btnMaintenance", "维护公告"}, {"btnScoreMatch", "积分赛"}, {"btnShuangKou", "双扣"},
      {"btnShuangKou_gotoGame", "双扣前往游戏"}, {"btnSign", "签到"}, {"close", "关闭"}}},
    {"g_event_czzx_", "H30001", "充值中心", 1,
     {{"buyjinbi", "购买金币"}, {"buytips", "购买提示"}, {"buyyueka", "购买月卡"},
      {"buyzhouka", "购买周卡"}, {"tujian", "推荐"}, {"web_close", "网页关闭"},
      {"web_f5", "网页刷新"}, {"web_last", "网页后退"}, {"zhifu", "支付"}}},
    {"g_event_ddz_btn_", "H200001", "斗地主房间层", 5,
     {{"back_bxp", "不洗牌场返回"}, {"back_happy", "欢乐场返回"}, {"back_jd", "经典场返回"},
      {"back_lz", "癞子场返回"}, {"back_qwe", "趣味场返回"}, {"enter_bs", "比赛场进入"},
      {"enter_bxp", "不洗牌场进入"}, {"enter_happy", "欢乐场进入"}, {"enter_jd", "经典场进入"},
      {"enter_lz", "癞子场进入"}, {"enter_qwe", "趣味场进入"}}},
    {"g_event_dlck_", "HO0001", "登录窗口", 1,
     {{"btnDrop", "账号下拉"}, {"btnForgetPwd", "忘记密码"}, {"btnLogon", "登录"},
      {"btnRegistre", "注册"}, {"close", "关闭"}}},
    {"g_event_dt_", "H20001", "大厅", 1,
     {{"active_member", "活跃会员"}, {"btnFudai", "福袋"}, {"btnMarket", "礼品商城"},
      {"btnQuickStart", "快速开始"}, {"btnShop", "商城"}, {"btnSpreader", "推广员"},
      {"bxx", "保险箱"}, {"cat", "招财猫"}, {"czan", "首充"}, {"dljl", "登录奖励"},
      {"dtfx", "分享"}, {"dthd", "活动"}, {"email", "邮件"}, {"fl", "福利"},
      {"grzx", "个人中心"}, {"kfzx", "客服中心"}, {"lucky", "幸运转盘"}, {"morefun", "更多游戏"},
      {"rwzx", "任务中心"}, {"sd", "商店"}, {"sz", "设置"}, {"vip", "贵族"}, {"weekcard", "周卡"},
      {"wpl", "物品栏"}, {"yuchang", "渔场"}}},
    {"g_event_groupgame_", "HA0001", "集合游戏", 1,
     {{"addCoin", "添加金币"}, {"btnBack", "返回"}, {"btnQuickStart", "快速开始"},
      {"btnSet", "设置"}, {"btn_bag", "背包"}}},
    {"g_event_loginGift_", "HB0001", "签到", 1, {{"close", "关闭"}, {"lingqu", "领取"}}},
    {"g_event_market_", "HC0001", "礼品商城", 1,
     {{"btn_history", "兑换记录"}, {"close", "关闭"}, {"jiadian", "家电"}, {"jinbi", "金币"},
      {"shenghuo", "生活"}, {"shuma", "数码"}, {"xuni", "虚拟"}}},
    {"g_event_mybag_", "HF0001", "物品栏", 1,
     {{"close", "关闭"}, {"getgift", "领取礼品"}, {"myGifts", "我的礼品"},
      {"showRecord", "查看记录"}}},
    {"g_event_newUserGift_", "HJ0001", "新手奖励", 1,
     {{"checkBox_selected", "勾选"}, {"checkBox_unselected", "取消勾选"}, {"close", "关闭"},
      {"copy", "复制"}}},
    {"g_event_newUserSevenGift_", "HP0001", "新手七天礼", 1,
     {{"btn_close", "关闭"}, {"btn_get", "领取"}}},
    {"g_event_noble_", "HD0001", "贵族", 1,
     {{"close", "关闭"}, {"detail", "详情"}, {"left", "向左"}, {"lingqu", "领取"},
      {"qucz", "去充值"}, {"right", "向右"}}},
    {"g_event_onlineGift_", "HE0001", "在线奖励", 1, {{"lingqu", "领取"}}},
    {"g_event_register_", "HN0001", "注册窗口", 1,
     {{"btn_login", "去登录"}, {"btn_ok", "确定注册"}, {"btn_url", "用户协议"}, {"close", "关闭"},
      {"privacy", "隐私政策"}, {"send", "发送验证码"}}},
    {"g_event_safeBox_", "HH0001", "保险箱", 1,
     {{"changepwd_ok", "修改密码确定"}, {"close", "关闭"}, {"crjb", "存入金币"},
      {"cunru_ok", "存入确定"}, {"msm_ok", "短信验证确定"}, {"newpwd_ok", "新密码确定"},
      {"qcjb", "取出金币"}, {"qczcm", "清除支付密码"}, {"qczcmjb_ok", "清除支付密码确定"},
      {"quchu_ok", "取出确定"}, {"sendmsm", "发送短信"}, {"sjbdview", "手机绑定"},
      {"wjmm", "忘记密码"}, {"xxmm", "修改密码"}}},
    {"g_event_set_", "HI0001", "设置", 1,
     {{"changeAc", "切换账号"}, {"close", "关闭"}, {"music_value0", "音乐关闭"},
      {"music_value100", "音乐开启"}, {"sound_value0", "音效关闭"},
      {"sound_value100", "音效开启"}}},
    {"g_event_verifyID_", "HM0001", "实名认证", 1, {{"close", "关闭"}, {"submit", "提交"}}},
    {"g_event_yxcdc_", "HQ0001", "游戏菜单", 1,
     {{"bz", "帮助"}, {"cz", "充值"}, {"fh", "返回"}, {"sz", "设置"}, {"wpl", "物品栏"}}},
    {"global_EventId_Active_", "H80001", "活动弹窗", 101, {{"gonggao", "公告"}}},
    {"global_EventId_czzx_", "H30001", "充值中心", 101,
     {{"fh", "返回"}, {"web", "网页支付"}, {"wx", "微信支付"}, {"zfb", "支付宝支付"}}},
    {"global_EventId_dl_", "H10001", "登陆界面", 1,
     {{"brimodl", "账号登录"}, {"Wxdl", "微信登录"}, {"ali_login", "支付宝登录"},
      {"kefu", "客服"}, {"other_login", "其他登录"}, {"privacy", "隐私政策"},
      {"qrzc", "确认注册"}, {"service", "用户协议"}, {"sina_login", "微博登录"},
      {"zcan", "注册"}, {"zcan_gqyzm", "注册获取验证码"}}},
    {"global_EventId_fx_", "H40001", "分享", 1,
     {{"close", "关闭"}, {"failed", "分享失败"}, {"pyq", "分享朋友圈"},
      {"successed", "分享成功"}, {"wx", "分享微信好友"}}},
    {"global_EventId_grzx_", "H60001", "个人中心", 1,
     {{"bdsj", "绑定手机"}, {"close", "关闭"}, {"czjl", "充值记录"}, {"lpsc", "礼品商城"},
      {"smrz", "实名认证"}, {"vip_djhq", "贵族点击获取"}, {"xgmm", "修改密码"},
      {"ykgz_djhq", "月卡点击获取"}}},
    {"global_EventId_sclb_", "H70001", "首冲礼包", 1,
     {{"gb", "关闭"}, {"left", "向左"}, {"ljlq", "立即领取"}, {"right", "向右"}}},
    {"global_EventId_tgy_", "HL0001", "推广员", 1,
     {{"close", "关闭"}, {"fxpyq", "分享朋友圈"}, {"fxwx", "分享微信"}, {"fxzq", "分享赚钱"},
      {"jjtj", "奖金统计"}, {"jjxq", "奖金详情"}, {"sqjj", "申请奖金"}, {"symx", "收益明细"},
      {"tdbb", "团队报表"}, {"tgcy", "推广成员"}, {"tgfl", "推广福利"}, {"txje", "提现金额"},
      {"txjl", "提现记录"}, {"wdjl", "我的奖励"}, {"yq", "邀请"}}},
    {"global_SWSDK_EventId_dt_cqll_", "H20001", "大厅", 101,
     {{"UserIp_null", "登录请求缺少用户IP"}, {"Version_null", "登录请求缺少版本号"},
      {"account_null", "登录请求缺少账号"}, {"deviceid_null", "登录请求缺少设备号"},
      {"pwd_null", "登录请求缺少密码"}}},
};

}  // namespace

eventConfig::eventConfig()
    : g_page_config{
          {"LogonLayer", "H10001", "登陆界面"},
          {"mjhall_landScape", "H20001", "大厅界面"},
          {"mjhall_shop", "H30001", "充值中心界面"},
          {"common_layer_share", "H40001", "分享界面"},
          {"mjhall_rooms_layer", "H50001", "游戏场二级界面"},
          {"hall_new_grzx", "H60001", "个人中心层界面"},
          {"mjhall_firstGift", "H70001", "首冲礼包界面"},
          {"MjHallActive", "H80001", "活动弹窗界面"},
          {"mjhall_email", "H90001", "邮件弹窗界面"},
          {"mjhall_gameLayer", "HA0001", "集合游戏界面"},
          {"mjhall_loginGift", "HB0001", "签到界面"},
          {"mjhall_market", "HC0001", "礼品商城界面"},
          {"mjhall_nobleLayer", "HD0001", "贵族弹窗界面"},
          {"mjhall_onlineGift", "HE0001", "在线奖励界面"},
          {"mjhall_pocket", "HF0001", "物品栏界面"},
          {"mjhall_renwu", "HG0001", "任务界面"},
          {"mjhall_safeBox", "HH0001", "保险箱界面"},
          {"mjhall_set", "HI0001", "设置界面"},
          {"mjhall_xinshouGift", "HJ0001", "新手奖励界面"},
          {"mjhall_help", "HK0001", "游戏帮助界面"},
          {"LayerTGMain", "HL0001", "推广员界面"},
          {"redBag_verifyID", "HM0001", "实名认证界面"},
          {"RegisterUI", "HN0001", "注册窗口界面"},
          {"LogonUI", "HO0001", "登录窗口界面"},
          {"mjhall_newUserSevenGift", "HP0001", "新手七天礼"},
      } {
    for (const Family& family : kFamilies) {
        int number = family.first;
        for (const auto& [suffix, click] : family.clicks) {
            records_[std::string(family.prefix) + suffix] =
                EventRecord{std::string(family.page) + "-" + std::to_string(number++),
                            std::string(family.pageName) + "-" + click};
        }
    }
}

eventConfig& eventConfig::get() { return App::get().lazy<eventConfig>(); }

const EventRecord* eventConfig::record(std::string_view name) const {
    auto found = records_.find(name);
    return found == records_.end() ? nullptr : &found->second;
}

}  // namespace core
