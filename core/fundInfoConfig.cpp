#include "core/fundInfoConfig.h"

#include "core/App.h"

namespace core {

fundInfoConfig::fundInfoConfig()
    : global_fundInfoConfig{
          {"8", {"tp_jlhf.png", "话费券"}},
          {"9", {"tp_jllibao.png", "金豆"}},
          {"10", {"tp_jlcoin.png", "金币"}},
          {"11", {"tp_jljq.png", "礼包"}},
          {"12", {"tp_jllibao.png", "复活卡"}},
          {"13", {"tp_jlmp.png", "比赛场门票"}},
          {"15", {"hhall_gr_hongzuan.png", "红钻"}},
          {"16", {"hhall_gr_lanzuan.png", "蓝钻"}},
          {"17", {"hhall_gr_huangzuan.png", "黄钻"}},
          {"18", {"active_icon_jiangdiannormal.png", "奖点"}},
          {"21", {"tp_jllibao.png", "Q币"}},
          {"94", {"tp_jlmp.png", "参赛门票"}},
          {"95", {"tp_jllibao.png", "托管卡"}},
          {"96", {"tp_jllibao.png", "普通记牌器"}},
          {"97", {"tp_jllibao.png", "超级记牌器"}},
          {"98", {"tp_jlcjfhk.png", "复活会员"}},
          {"99", {"tp_jlcjfhk.png", "超级复活卡"}},
          {"347", {"tp_jlcjfhk.png", "粽子碎片"}},
          {"352", {"tp_jlcjfhk.png", "巧克力"}},
          {"353", {"ShDIconCandy.png", "棒棒糖"}},
          {"800", {"ShDIconCandy.png", "棒棒糖"}},
          {"801", {"fund_icon_801.png", "春"}},
          {"802", {"fund_icon_802.png", "节"}},
          {"803", {"fund_icon_803.png", "快"}},
          {"804", {"fund_icon_804.png", "乐"}},
          {"805", {"fund_icon_805.png", "恭"}},
          {"806", {"fund_icon_806.png", "喜"}},
          {"807", {"fund_icon_807.png", "发"}},
          {"808", {"fund_icon_808.png", "财"}},
          {"809", {"fund_icon_809.png", "福"}},
          {"901", {"tp_jlcjfhk.png", "宝箱"}},
      } {}

fundInfoConfig& fundInfoConfig::get() { return App::get().lazy<fundInfoConfig>(); }

const FundInfo* fundInfoConfig::find(const Value& id) const {
    if (id.isNil()) return nullptr;
    auto found = global_fundInfoConfig.find(id.toText());
    return found == global_fundInfoConfig.end() ? nullptr : &found->second;
}

}  // namespace core
