"""The card game's voices and effects under "sound/": voices spoken by
espeak-ng's Mandarin voice in a man's and a woman's variant ("man/",
"woman/"), effects and the looping background music made with sox. All are
MP3 files (SDL2_mixer plays them) under the names the sound manager uses."""
import os
import shutil
import subprocess
import tempfile

VOICES = {"man": "cmn+m3", "woman": "cmn+f2"}

FACE_WORDS = {1: "A", 2: "二", 3: "三", 4: "四", 5: "五", 6: "六", 7: "七", 8: "八", 9: "九",
              10: "十", 11: "J", 12: "Q", 13: "K", 14: "小王", 15: "大王"}


def voice_lines():
    """(file name, words) of every voice line, spoken in both voices."""
    lines = []
    for v, word in FACE_WORDS.items():
        lines.append((f"{v}.mp3", word))
        if v <= 13:
            lines.append((f"db_{v}.mp3", "对" + word))
            lines.append((f"thr_{v}.mp3", "三个" + word))
    lines += [("line.mp3", "顺子"), ("db_line.mp3", "连对"), ("thr.mp3", "三张"),
              ("three_take_one.mp3", "三带一"), ("three_take_db.mp3", "三带一对"),
              ("four_take_one0.mp3", "四带二"), ("four_take_db.mp3", "四带两对"),
              ("three_line0.mp3", "飞机"), ("three_line1.mp3", "飞机带翅膀"),
              ("bomb1.mp3", "炸弹"), ("bomb2.mp3", "炸弹"), ("bomb3.mp3", "炸！"),
              ("rocket0.mp3", "王炸"), ("call_no.mp3", "不叫"),
              ("call3_0.mp3", "三分"), ("call3_1.mp3", "三分"),
              ("spring0.mp3", "春天"), ("springFail0.mp3", "反春"),
              ("discard0.mp3", "出牌"), ("discard1.mp3", "走你"),
              ("2bujiao.mp3", "不叫"), ("2jiaodizhu.mp3", "叫地主"),
              ("2buqiang.mp3", "不抢"), ("2qiangdizhu.mp3", "抢地主")]
    for i, word in enumerate(["不要", "要不起", "过", "不出", "你走"]):
        lines.append((f"pass{i}.mp3", word))
    for s, word in ((1, "一分"), (2, "两分")):
        for i in range(3):
            lines.append((f"call{s}_{i}.mp3", word))
    for n, word in enumerate(["一", "两", "三", "四", "五"], start=1):
        lines.append((f"rang{n}zhang.mp3", f"让{word}张"))
    return lines


# Effects: sox synthesis chains (arguments after "-n out.mp3").
EFFECTS = {
    "btn.mp3": "synth 0.06 sine 1200 fade 0 0.06 0.05 vol 0.6",
    "dispatch_card.mp3": "synth 0.05 pinknoise fade 0 0.05 0.04 highpass 2000 vol 0.7",
    "out_card.mp3": "synth 0.09 pinknoise fade 0 0.09 0.08 highpass 1200 vol 0.8",
    "call_card.mp3": "synth 0.12 sine 880 fade 0 0.12 0.1 vol 0.6",
    "clock.mp3": "synth 0.08 square 1000 fade 0 0.08 0.07 vol 0.35",
    "warning.mp3": "synth 0.15 square 1400 fade 0 0.15 0.02 repeat 2 vol 0.35",
    "shunzi.mp3": "synth 0.5 sine 300-1200 fade 0 0.5 0.2 vol 0.6",
    "liandui.mp3": "synth 0.5 sine 400-1000 fade 0 0.5 0.2 vol 0.6",
    "feiji.mp3": "synth 1.0 brownnoise fade 0.2 1.0 0.5 lowpass 900 vol 0.9",
}

# Melodies: (name, notes as (frequency, seconds)), joined by sox.
MELODIES = {
    "start.mp3": [(523, 0.12), (659, 0.12), (784, 0.2)],
    "win.mp3": [(523, 0.14), (659, 0.14), (784, 0.14), (1047, 0.36)],
    "end.mp3": [(659, 0.2), (659, 0.3)],
    "lose.mp3": [(494, 0.2), (440, 0.2), (392, 0.2), (330, 0.4)],
}

# The background music: a slow pentatonic line, looped by the player.
MUSIC_NOTES = [392, 440, 523, 587, 523, 440, 392, 330, 294, 330, 392, 440, 392, 330, 294, 262]
# The lobby music of the hall's screens (the match list): the same scale,
# brighter and a little quicker.
LOBBY_NOTES = [523, 587, 659, 784, 659, 587, 523, 440, 392, 440, 523, 587, 659, 587, 523, 392]


def have_tools():
    return shutil.which("espeak-ng") and shutil.which("sox")


def _run(args):
    subprocess.run(args, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def _to_mp3(src, dst):
    os.makedirs(os.path.dirname(dst), exist_ok=True)
    _run(["sox", src, "-r", "22050", "-c", "1", "-C", "32", dst])


def _melody(notes, path, tmp, wave="sine", gap=0.0):
    parts = []
    for i, (freq, secs) in enumerate(notes):
        p = os.path.join(tmp, f"n{i}.wav")
        _run(["sox", "-n", "-r", "22050", "-c", "1", p, "synth", str(secs), wave, str(freq),
              "fade", "0.01", str(secs), str(min(secs / 2, 0.08)), "vol", "0.5"])
        parts.append(p)
        if gap:
            g = os.path.join(tmp, f"g{i}.wav")
            _run(["sox", "-n", "-r", "22050", "-c", "1", g, "trim", "0", str(gap)])
            parts.append(g)
    joined = os.path.join(tmp, "joined.wav")
    _run(["sox"] + parts + [joined])
    _to_mp3(joined, path)


def render(out, written):
    if not have_tools():
        print("sounds skipped: espeak-ng and sox are not installed")
        return
    base = os.path.join(out, "sound")
    with tempfile.TemporaryDirectory() as tmp:
        for folder, voice in VOICES.items():
            for name, words in voice_lines():
                wav = os.path.join(tmp, "v.wav")
                _run(["espeak-ng", "-v", voice, "-s", "160", "-w", wav, words])
                _to_mp3(wav, os.path.join(base, folder, name))
                written.append(f"sound/{folder}/{name}")
        for name, chain in EFFECTS.items():
            wav = os.path.join(tmp, "e.wav")
            _run(["sox", "-n", "-r", "22050", "-c", "1", wav] + chain.split())
            _to_mp3(wav, os.path.join(base, name))
            written.append(f"sound/{name}")
        for name, notes in MELODIES.items():
            _melody(notes, os.path.join(base, name), tmp)
            written.append(f"sound/{name}")
        _melody([(f, 0.45) for f in MUSIC_NOTES * 2], os.path.join(base, "beijin1.mp3"), tmp,
                wave="triangle", gap=0.05)
        written.append("sound/beijin1.mp3")
        _melody([(f, 0.4) for f in LOBBY_NOTES * 2], os.path.join(base, "bgmusic.mp3"), tmp,
                wave="triangle", gap=0.05)
        written.append("sound/bgmusic.mp3")
