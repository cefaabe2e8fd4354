#!/usr/bin/env python3
"""Writes the promoter centre's layout files into res/hall_new/spreader/."""
import json, os

OUT = os.path.join(os.path.dirname(__file__), '..', 'res', 'hall_new', 'spreader')
BROWN, DARK, RED, CREAM = [120, 70, 30], [60, 40, 20], [200, 40, 30], [250, 236, 206]


def node(kind, name, pos=None, size=None, anchor=None, children=None, **keys):
    n = {'type': kind, 'name': name}
    if size is not None: n['size'] = size
    if anchor is not None: n['anchor'] = anchor
    if pos is not None: n['position'] = pos
    n.update(keys)
    if children: n['children'] = children
    return n


def panel(name, pos, size, color=None, children=None, anchor=(0.5, 0.5), **keys):
    if color is not None:
        keys.update(backgroundColor=color, backgroundOpacity=255)
    return node('Panel', name, pos, size, list(anchor), children, **keys)


def text(name, txt, pos, size=24, color=DARK, anchor=(0.5, 0.5), **keys):
    return node('Text', name, pos, None, list(anchor), None, text=txt, fontSize=size,
                textColor=color, **keys)


def button(name, title, pos, size=(180, 60), image='commonModule/comm_btn_blue.png', **keys):
    return node('Button', name, pos, list(size), [0.5, 0.5], None, normal=image, scale9=True,
                capInsets=[20, 20, 24, 24], title=title, fontSize=24,
                titleColor=[255, 255, 255], **keys)


def close(pos):
    return node('Button', 'btnClose', pos, [60, 60], [0.5, 0.5], None,
                normal='commonModule/comm_btn_close.png')


def sprite(name, frame, pos, **keys):
    return node('Sprite', name, pos, None, None, None, frame=frame, **keys)


def field(name, pos, size, placeholder='', tag=None):
    keys = dict(placeholder=placeholder, fontSize=24, textColor=[40, 40, 40, 255])
    if tag is not None: keys['tag'] = tag
    return node('TextField', name, pos, list(size), [0.5, 0.5], None, **keys)


def frame(children, size=(900, 540), pos=(568, 320), color=CREAM):
    return panel('frameBg', list(pos), list(size), color, children,
                 layout={'percentX': pos[0] / 1136, 'percentY': pos[1] / 640})


def screen(name, children, root='Layer'):
    return {'version': 1, 'root': node(root, name, None, [1136, 640], None, children)}


def write(name, layout):
    with open(os.path.join(OUT, name + '.json'), 'w', encoding='utf-8') as f:
        json.dump(layout, f, ensure_ascii=False, indent=1)
        f.write('\n')


def pager():
    return panel('bottomBg', [450, 40], [700, 60], [230, 214, 180], [
        button('btnFirstPage', '首页', [90, 30], (120, 50)),
        button('btnProPage', '上一页', [220, 30], (120, 50)),
        text('lblPage', '1/1', [350, 30], 26),
        button('btnNextPage', '下一页', [480, 30], (120, 50)),
        button('btnLastPage', '尾页', [610, 30], (120, 50)),
    ])


def no_data(pos, with_text=True):
    kids = [text('textTip', '暂无数据', [100, 40], 24, BROWN)] if with_text else []
    return panel('ImgNoDataTip', pos, [200, 80], [240, 226, 196], kids)


def user_cell(n, x):
    return panel('nodeUserItem%d' % n, [x, 60], [390, 110], None, [
        panel('itemBg', [195, 55], [390, 110], [244, 230, 200], [
            text('lblId', '1', [30, 55], 40, BROWN),
            panel('headBg', [110, 55], [80, 80], [220, 220, 220], visible=False),
            node('ImageView', 'imgFace', [110, 55], [80, 80], [0.5, 0.5], None,
                 image='commonModule/comm_tips.png'),
            text('lblName', '', [165, 75], 22, DARK, (0, 0.5)),
            text('lblTime', '', [165, 35], 18, BROWN, (0, 0.5)),
            sprite('sprFlag', 'tg_wjh.png', [350, 55]),
        ])])


def main():
    os.makedirs(OUT, exist_ok=True)
    tabs = [('btnMyReward', '我的奖励'), ('btnInviteReward', '邀请奖励'),
            ('btnRank', '推广排行'), ('btnWelfare', '推广福利')]
    write('LayerTGMain', screen('LayerTGMain', [
        panel('frameBg', [568, 320], [1136, 640], [236, 210, 160], [
            text('lblTitle', '推广员中心', [568, 610], 30, DARK),
            close([1100, 605]),
            *[button(b, t, [90, 500 - 90 * i], (160, 70)) for i, (b, t) in enumerate(tabs)],
            *[node('Node', n, [0, 0], [1136, 640]) for n in
              ('layerTGMyReward', 'layerTGGift', 'layerTGRank', 'layerWelfare')],
        ])]))

    buttons = [('btnDetail', '进阶详情'), ('btnWithdraw', '领取奖励'), ('btnShare', '分享赚钱'),
               ('btnProfitDetail', '收益明细'), ('btnTGUsers', '推广成员'),
               ('btnWithdrawRecord', '领取记录'), ('btnTeamReport', '团队报表')]
    write('LayerTGMyReward', screen('LayerTGMyReward', [
        frame([
            text('lblGameName', '', [40, 490], 26, DARK, (0, 0.5)),
            text('lblGameId', '', [40, 450], 22, BROWN, (0, 0.5)),
            panel('spreaderBg', [200, 370], [320, 80], [244, 230, 200], [
                sprite('sprIcon', 'tg_jibie0.png', [45, 40]),
                text('lblSpreaderName', '普通推广员', [90, 40], 26, BROWN, (0, 0.5)),
            ]),
            panel('balanceBg', [200, 270], [320, 80], [244, 230, 200], [
                text('lblBalanceTip', '可领取：', [20, 40], 24, BROWN, (0, 0.5)),
                text('lblBalance', '0.00', [130, 40], 30, RED, (0, 0.5)),
            ]),
            panel('qrCodeBg', [640, 330], [240, 300], [255, 255, 255]),
            *[button(b, t, [110 + 170 * (i % 4), 140 - 80 * (i // 4)], (150, 60))
              for i, (b, t) in enumerate(buttons)],
        ], size=(880, 540), pos=(640, 300))]))

    write('LayerTGGift', screen('LayerTGGift', [
        frame([
            text('lblTitle', '邀请好友，赢取奖励', [440, 480], 30, DARK),
            panel('headsBg', [440, 320], [580, 110], [244, 230, 200], [
                *[node('ImageView', 'imgFace%d' % i, [53 + 93 * (i - 1), 55], [80, 80],
                       [0.5, 0.5], None, image='commonModule/comm_tips.png')
                  for i in range(1, 7)],
                text('textNoUser', '暂无有效用户', [290, 55], 24, BROWN),
            ]),
            button('btnInvite', '立即邀请', [220, 140]),
            button('btnApply', '申请进阶', [440, 140]),
            button('btnDetail', '查看详情', [660, 140]),
        ], size=(880, 540), pos=(640, 300))]))

    write('LayerTGInviteUserDetail', screen('LayerTGInviteUserDetail', [
        frame([
            text('lblTitle', '邀请成员', [450, 510], 30, DARK),
            close([870, 510]),
            panel('panel', [450, 250], [806, 440], [244, 230, 200]),
            no_data([450, 250], with_text=False),
        ])]))

    write('NodeTGUserLineItem', {'version': 1, 'root': node('Node', 'NodeTGUserLineItem', None,
        [806, 120], None, [panel('itemBg', [403, 60], [806, 120], None,
                                 [user_cell(1, 200), user_cell(2, 606)])])})

    def rank_line(name, with_bg):
        kids = [
            sprite('sprMedel', 'tg_phb1.png', [60, 18], scale=0.5),
            text('lblRanking', '', [60, 18], 20, BROWN),
            text('lblNickName', '', [260, 18], 20, DARK),
            text('lblCount', '0', [480, 18], 20, DARK),
            text('lblMoney', '', [660, 18], 20, RED),
        ]
        if with_bg: kids.insert(0, panel('bg', [380, 18], [760, 36], [236, 220, 190]))
        return panel(name, [380, 18], [760, 36], None, kids)

    write('LayerTGRank', screen('LayerTGRank', [
        frame([
            text('lblTitle', '推广排行榜', [440, 515], 28, DARK),
            panel('panel', [440, 280], [760, 400], [244, 230, 200]),
            panel('nodeMyInfo', [440, 45], [760, 36], [250, 210, 150], [rank_line('itemBg', False)]),
        ], size=(880, 550), pos=(640, 300))]))
    write('NodeTGRankItem', {'version': 1, 'root': node('Node', 'NodeTGRankItem', None,
        [760, 36], None, [rank_line('itemBg', True)])})

    write('LayerTGShare', screen('LayerTGShare', [
        panel('shareBg', [568, 320], [1136, 640], [190, 60, 50], [
            text('lblTitle', '扫码下载，一起来玩', [568, 580], 36, [255, 240, 200]),
            panel('qrcodeBg', [568, 330], [250, 410], [255, 255, 255]),
            button('btnWX', '分享给好友', [400, 70], (200, 70)),
            button('btnFriend', '分享到朋友圈', [736, 70], (200, 70)),
        ])]))

    figures = [('lblTotalProfit', '累计收益'), ('lblProWeekProfit', '上周收益'),
               ('lblProWeekEffCnt', '上周有效用户'), ('lblYesProfit', '昨日收益'),
               ('lblYesChargeProfit', '昨日充值提成'), ('lblYesEffCnt', '昨日有效用户'),
               ('lblTodayEffCnt', '今日有效用户'), ('lblWeekProfit', '本周收益'),
               ('lblWeekGameProfit', '本周游戏收益'), ('lblWeekEffCnt', '本周有效用户')]
    write('LayerTGTeamReport', screen('LayerTGTeamReport', [
        frame([
            text('lblTitle', '团队报表', [450, 510], 30, DARK),
            close([870, 510]),
            text('lblNickName', '', [60, 450], 24, DARK, (0, 0.5)),
            text('lblGameId', '', [360, 450], 24, DARK, (0, 0.5)),
            text('lblBalance', '0.00元', [640, 450], 24, RED, (0, 0.5)),
            *[x for i, (n, t) in enumerate(figures) for x in (
                text(n + 'Tip', t, [80 + 420 * (i % 2), 370 - 70 * (i // 2)], 22, BROWN, (0, 0.5)),
                text(n, '0', [300 + 420 * (i % 2), 370 - 70 * (i // 2)], 24, RED, (0, 0.5)))],
        ])]))

    write('LayerTGUserList', screen('LayerTGUserList', [
        frame([
            text('lblTitle', '推广成员', [450, 515], 30, DARK),
            close([870, 510]),
            button('btnTab1', '有效用户', [300, 460], (180, 56), tag=1),
            button('btnTab2', '普通用户', [600, 460], (180, 56), tag=2),
            panel('listView', [450, 270], [806, 300], [244, 230, 200]),
            no_data([450, 270]),
            pager(),
        ])]))

    def rows_screen(name, title, extra):
        return screen(name, [frame([
            text('lblTitle', title, [450, 515], 30, DARK),
            close([870, 510]),
            *extra,
            panel('panel', [450, 260], [806, 330], [244, 230, 200], [
                node('ListView', 'listView', [403, 165], [806, 330], [0.5, 0.5], None,
                     direction='vertical'),
                no_data([403, 165], with_text=False),
            ]),
            pager(),
        ])])

    write('LayerTGProfitDetail', rows_screen('LayerTGProfitDetail', '收益明细', [
        text('textDes', '', [450, 470], 18, BROWN),
        text('lblTotalCountTip', '有效用户：', [120, 440], 22, BROWN, (0, 0.5)),
        text('lblTotalCount', '0', [240, 440], 22, RED, (0, 0.5)),
        text('lblTotalProfitTip', '累计收益：', [480, 440], 22, BROWN, (0, 0.5)),
        text('lblTotalProfit', '0.00', [600, 440], 22, RED, (0, 0.5)),
    ]))
    write('NodeTGProfitDetailItem', {'version': 1, 'root': node('Node', 'NodeTGProfitDetailItem',
        None, [806, 46], None, [panel('itemBg', [403, 23], [806, 46], [250, 240, 220], [
            text('lblGameId', '', [80, 23], 20), text('lblNickName', '', [240, 23], 20),
            text('lblType', '', [410, 23], 20), text('lblTime', '', [570, 23], 20),
            text('lblMoney', '', [730, 23], 20, RED)])])})
    write('LayerTGWithdrawRecord', rows_screen('LayerTGWithdrawRecord', '领取记录', []))
    write('NodeTGWithdrawRecordItem', {'version': 1, 'root': node('Node',
        'NodeTGWithdrawRecordItem', None, [806, 33], None, [
            panel('itemBg', [403, 16], [806, 32], [250, 240, 220], [
                text('lblId', '', [60, 16], 18), text('lblMoney', '', [220, 16], 18, RED),
                text('lblTime', '', [430, 16], 18), text('lblState', '', [660, 16], 18)])])})

    write('LayerTGUpgradeDetail', screen('LayerTGUpgradeDetail', [
        frame([
            text('lblTitle', '进阶详情', [450, 515], 30, DARK),
            close([870, 510]),
            node('ListView', 'listView', [450, 250], [840, 440], [0.5, 0.5], None,
                 direction='horizontal', itemsMargin=15),
        ])]))
    write('NodeTGDetailItem', {'version': 1, 'root': node('Node', 'NodeTGDetailItem', None,
        [320, 430], None, [panel('itemBg', [160, 215], [320, 430], [244, 230, 200], [
            panel('titleBg', [160, 395], [320, 70], [230, 190, 120], [
                sprite('sprIcon', 'tg_jibie0.png', [45, 35]),
                text('lblName', '', [190, 35], 24, DARK)]),
            node('ScrollView', 'scrollView', [160, 200], [300, 280], [0.5, 0.5], None,
                 direction='vertical'),
            button('btnApply', '我要申请', [160, 35], (180, 54)),
        ])])})

    labels = ['手机号码', '真实姓名', '所在地', '身份证号', '微信号']
    write('LayerTGApplyUpgrade', screen('LayerTGApplyUpgrade', [
        frame([
            text('lblTitle', '申请进阶', [450, 515], 30, DARK),
            close([870, 510]),
            *[x for i, t in enumerate(labels) for x in (
                text('lblField%d' % (i + 1), t, [250, 440 - 70 * i], 24, BROWN, (1, 0.5)),
                panel('editBoxBg%d' % (i + 1), [480, 440 - 70 * i], [420, 54], [255, 255, 255],
                      [field('textField', [210, 27], [400, 44], '请输入' + t, tag=i + 1)]))],
            button('btnSubmit', '提交', [450, 60]),
        ])]))

    write('LayerCitySelector', screen('LayerCitySelector', [
        panel('Image_bg', [568, 320], [600, 520], [255, 255, 255], [
            text('text_1', '请选择', [90, 470], 26, [255, 0, 0], tag=1),
            text('text_2', '请选择', [260, 470], 26, [0, 0, 0], tag=2),
            panel('panel_cancel', [70, 30], [120, 50], [220, 220, 220],
                  [text('lblCancel', '取消', [60, 25], 24)]),
            panel('panel_confirm', [530, 30], [120, 50], [230, 190, 120],
                  [text('lblConfirm', '确定', [60, 25], 24)]),
            panel('ListView', [300, 250], [560, 380], [248, 248, 248]),
        ])]))

    write('LayerTGApplyWithdraw', screen('LayerTGApplyWithdraw', [
        frame([
            text('lblTitle', '领取奖励', [350, 370], 30, DARK),
            close([660, 370]),
            text('lblMoneyTip', '可领取金额：', [260, 300], 26, BROWN, (1, 0.5)),
            text('lblMoney', '0.00', [270, 300], 30, RED, (0, 0.5)),
            sprite('sprWXIcon', 'tg_yjh.png', [560, 300]),
            panel('editBoxBg', [350, 220], [420, 60], [255, 255, 255],
                  [field('textField', [210, 30], [400, 50], '请输入领取金额')]),
            text('textDes1', '', [350, 160], 20, BROWN),
            text('textDes2', '', [350, 130], 18, BROWN),
            button('btnWithdrawCash', '领取', [350, 55]),
        ], size=(700, 410), pos=(568, 320))]))
    write('LayerTGWithdrawResult', screen('LayerTGWithdrawResult', [
        panel('Panel', [568, 320], [1136, 640], [0, 0, 0], opacity=120),
        frame([
            text('lblTitle', '领取成功', [350, 330], 32, DARK),
            text('textMsg', '', [350, 220], 26, RED),
            button('btnClose', '确定', [350, 70]),
        ], size=(700, 410), pos=(568, 320)),
    ]))


if __name__ == '__main__':
    main()
