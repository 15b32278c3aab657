#!/usr/bin/env python3
"""Writes the text data of the sample packaged files into Resources/.

The output is committed; run this again after changing it:
    python3 tools/make_sample_data.py [output folder, default Resources/]

It writes the game configuration, the two string tables, every packaged
property list (garment catalogue, gradings, tasks, not-for-sale reserve,
diary goal states, starting garments, appraisal comments, language lists)
and manifest.txt, the list of pictures and sounds that tools/samplepack
renders at build time. Everything is deterministic: the same script gives
the same files byte for byte.
"""

import os
import sys
import zlib
from xml.sax.saxutils import escape, quoteattr

PART_KEYS = ["toufa", "lianyiqun", "waitao", "shangyin",
             "xiazhuang", "wazi", "xiezi", "shipin"]
PART_NAMES = ["hair", "dress", "coat", "top", "bottom", "socks", "shoes",
              "accessory"]

# ---------------------------------------------------------------- garments

# Every garment id a screen or rule names, by the rule that names it.
DEFAULT_HAIR = "1055"
ALIASES = {"1200": "1027", "2200": "4002", "2201": "2040", "6200": "6020",
           "3200": "3008", "7200": "7048", "8200": "8060"}
LOGIN_DAY_GARMENTS = ["2116", "1113", "3114", "6107", "8122", "7108"]
PRIZE_BOARD_GARMENTS = ["1262", "3262", "4262", "5262", "6262", "7262",
                        "8262"]
DIARY_SETS = {
    1: ["4201", "4202", "4203", "4204", "4205", "4206", "4207", "4208",
        "4209", "4210", "4211", "4212"],
    20: ["1035", "3012", "3013", "4034", "5029", "6007", "7048", "8019",
         "8046"],
    21: ["1037", "2006", "6023", "7056", "8017", "8018", "8044"],
    22: ["1111", "2115", "6105", "7106", "8120"],
    23: ["1110", "4213", "5127", "6104", "7105", "8119"],
    24: ["1112", "4214", "5128", "6106", "7107", "8121"],
    25: ["1113", "2116", "3114", "6107", "7108", "8122"],
    27: ["1115", "4216", "5130", "6109", "7110", "8124"],
    28: ["1114", "3115", "4215", "5129", "6108", "7109", "8123"],
    29: ["1116", "3117", "4217", "5131", "6110", "7111", "8125"],
    32: ["1200", "2200", "3200", "6200", "7200", "8200"],
}
DIARY_AWARD_GARMENTS = [
    "8001", "8007", "8012", "8014", "8047", "8039", "8040", "2101", "8110",
    "8114", "5107", "8021", "8041", "4109", "8108", "2110", "4122", "5122",
    "8104", "1109", "5102", "8119", "8123", "4214", "1112", "5128", "8121",
    "6106", "7107"]
# The doll's accessory and bottom layering rules.
LAYERING_GARMENTS = (
    ["8067", "8023", "8027", "5039", "5005", "8008", "8030"]
    + [str(i) for i in range(8049, 8059)]
    + ["8001", "8002", "8005", "8008", "8009", "8010", "8011", "8013",
       "8015", "8017", "8019", "8020", "8021", "8024", "8026"]
    + ["8059", "8061", "8062", "8063", "8064", "8065", "8066", "8068"])
# The garment card: garments with their own card picture, and garments
# pinned by their bottom-right corner.
CARD_OWN_PICTURE = [
    "1029", "1030", "1034", "1036", "1039", "1041", "1042", "1043", "1045",
    "1049", "2009", "2010", "2041", "3001", "3004", "3005", "3006", "3011",
    "3013", "3014", "3015", "4002", "6016", "7004", "7012", "7015", "7016",
    "7017", "7019", "7020", "7021", "7022", "7024", "7030", "7031", "7038",
    "7039", "7040", "7043", "7047", "7050", "7052", "7053", "7054", "8023",
    "8027", "8032", "8040"]
CARD_BOTTOM_ANCHORED = ["6103", "7100", "7101", "7102", "7103", "7104"]

# Garments granted by appraisals: task index (or "R" for the random pool)
# and the rank that must be reached.
NOT_SALE_RESERVE = [
    ("1111", "3", "B"), ("2115", "5", "A"), ("6105", "8", "S"),
    ("7106", "12", "B"), ("8120", "15", "A"), ("1110", "20", "B"),
    ("4213", "25", "S"), ("5127", "30", "A"), ("6104", "40", "B"),
    ("7105", "50", "F"),
    ("1200", "R", "B"), ("2200", "R", "B"), ("2201", "R", "B"),
    ("3200", "R", "B"), ("6200", "R", "B"), ("7200", "R", "B"),
    ("8200", "R", "B")]

# Contiguous id ranges per part, on top of the named ids above.
BASE_RANGES = [(1001, 1060), (2001, 2045), (3001, 3040), (4001, 4040),
               (5001, 5045), (6001, 6030), (7001, 7060), (8001, 8070)]

STARTING_GARMENTS = ["1055", "1001", "2001", "2002", "3002", "4001", "4003",
                     "5001", "5002", "6001", "7001", "8003"]

# Doll geometry in the 640 x 960 frame: picture size (width, height) and the
# top-right corner where the garment sits on the body (body top-left at
# (121, 121), 240 x 760, centre line x = 241).
DOLL_BODY = (240, 760)
PART_GEOMETRY = [
    ((290, 190), (386, 94)),    # hair, like the default hair
    ((220, 430), (351, 250)),   # dress
    ((250, 360), (366, 240)),   # coat
    ((200, 200), (341, 245)),   # top
    ((190, 220), (336, 440)),   # bottom
    ((170, 150), (326, 660)),   # socks
    ((190, 100), (336, 820)),   # shoes
    ((100, 80), (381, 200)),    # accessory, beside the face
]
ICON_SIZE = (110, 110)

COLOURS = ["rose", "amber", "mint", "sky", "lilac", "coral", "cream",
           "navy", "plum", "sage", "ruby", "pearl", "honey", "teal"]
STYLES = ["Sweet", "Classic", "Sporty", "Elegant", "Playful", "Retro",
          "Breezy", "Cosy", "Starry", "Garden"]


def stable_hash(text):
    return zlib.crc32(text.encode("utf-8"))


def garment_ids():
    """Every garment id, grouped by part index, in catalogue order."""
    named = set([DEFAULT_HAIR] + list(ALIASES) + list(ALIASES.values())
                + LOGIN_DAY_GARMENTS + PRIZE_BOARD_GARMENTS
                + DIARY_AWARD_GARMENTS + LAYERING_GARMENTS
                + CARD_OWN_PICTURE + CARD_BOTTOM_ANCHORED
                + [g for s in DIARY_SETS.values() for g in s]
                + [g for g, _, _ in NOT_SALE_RESERVE] + STARTING_GARMENTS)
    parts = []
    for p, (lo, hi) in enumerate(BASE_RANGES):
        ids = set(str(i) for i in range(lo, hi + 1))
        ids |= set(g for g in named if g[0] == str(p + 1))
        parts.append(sorted(ids, key=int))
    return parts


def not_for_sale_ids():
    return set(LOGIN_DAY_GARMENTS + PRIZE_BOARD_GARMENTS
               + DIARY_AWARD_GARMENTS + [g for g, _, _ in NOT_SALE_RESERVE])


def layer_count(gid):
    """How many doll pictures a garment has (the record's "parts")."""
    p = int(gid[0]) - 1
    if gid == DEFAULT_HAIR:
        return 2
    if p == 1:      # dresses use all three layers now and then
        return [1, 2, 3, 1, 2][stable_hash(gid) % 5]
    if p in (0, 2, 6, 7):
        return [1, 1, 2][stable_hash(gid) % 3]
    return 1


def price_of(gid, not_sale):
    if gid in not_sale:
        return "9999999"
    if gid in STARTING_GARMENTS:
        return "50"
    n = int(gid[1:])
    base = 80 + (stable_hash(gid) % 12) * 40
    return str(base + (600 if n >= 100 else 0))


def card_geometry(gid, size):
    """Scale and desPosition that put the card picture in the card frame,
    centred on x 320 with its top at y 230 (bottom-anchored garments give
    their bottom-right corner instead)."""
    w, h = size
    scale = min(1.0, 400.0 / h, 300.0 / w)
    scale = int(scale * 100) / 100.0
    x = 190 + w * scale / 2
    y = 280 + (h * scale if gid in CARD_BOTTOM_ANCHORED else 0)
    return scale, "%d,%d" % (round(x), round(y))


def garment_record(gid, not_sale):
    p = int(gid[0]) - 1
    size, pos = PART_GEOMETRY[p]
    scale, des = card_geometry(gid, size)
    h = stable_hash(gid)
    colour = COLOURS[h % len(COLOURS)]
    style = STYLES[(h // 7) % len(STYLES)]
    rec = [("price", price_of(gid, not_sale)),
           ("parts", str(layer_count(gid))),
           ("position", "%d,%d" % pos),
           ("scale", "%.2f" % scale),
           ("desPosition", des),
           ("description", "%s %s %s no. %s." % (style, colour,
                                                 PART_NAMES[p], gid))]
    if gid not in not_sale and h % 9 == 0:
        rec.append(("isNew", "YES"))
    return rec


# ---------------------------------------------------------------- plists

def plist_value(value, depth):
    """One value as property-list XML: a text, a list (array) or a Dict."""
    pad = "\t" * depth
    if isinstance(value, str):
        return "%s<string>%s</string>\n" % (pad, escape(value))
    if isinstance(value, list):
        if not value:
            return "%s<array/>\n" % pad
        body = "".join(plist_value(v, depth + 1) for v in value)
        return "%s<array>\n%s%s</array>\n" % (pad, body, pad)
    if not value.items:
        return "%s<dict/>\n" % pad
    body = "".join("%s\t<key>%s</key>\n%s" % (pad, escape(k),
                                              plist_value(v, depth + 1))
                   for k, v in value.items)
    return "%s<dict>\n%s%s</dict>\n" % (pad, body, pad)


class Dict:
    """An ordered dictionary for the plist writer."""
    def __init__(self, items=None):
        self.items = list(items or [])


def plist_document(root):
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" '
            '"http://www.apple.com/DTDs/PropertyList-1.0.dtd">\n'
            '<plist version="1.0">\n' + plist_value(root, 0) + '</plist>\n')


# ---------------------------------------------------------------- strings

SPEAKERS = {106: "Zibu", 107: "Sister", 108: "Virelan Hasko",
            109: "Designer", 110: "Teenager", 111: "Pemmi Su",
            112: "Narrator"}
SPEAKER_FRAMES = {106: "tarupo", 107: "jiejie", 108: "haskovirelan",
                  109: "shejishi", 110: "shaonian", 111: "sutovatova"}
VOICE_KEYS = ["Zibu", "Sister", "Virelan Hasko", "Designer", "Teenager",
              "PemmiSu", "tarupo", "sutovatova"]
EXPRESSIONS = ["1", "2", "3"]
TASK94_LINE = "The new T-shirt suits you! Wear it with pride today."


def english_strings():
    s = {
        2: "The service turned the request down. Please try again later.",
        3: "Watch a short video to earn free garments!",
        4: "That exchange code is not valid.",
        5: "You received %d coins!",
        6: "Screenshot saved. Show your friends!",
        7: "Not for sale",
        8: "Owned",
        31: "You are offline. Some rewards need a connection.",
        2001: TASK94_LINE,
        2002: "First share of this look: +100 coins!",
        2003: "Come back tomorrow for another gift!",
        2004: "Login day %d gift: a new %s!",
        2005: "Gift",
        2006: "Notice",
        2008: "Please write something first.",
        2009: "Sent! Thank you for your message.",
        2010: "Type your question here...",
        2011: "Your user id: %d",
        2020: "Day %d gift: a new background is yours!",
        2030: "The screenshot could not be saved. Please try again.",
        3001: "Buy this garment?",
        3002: "Not enough coins!",
        3009: "Watch a video for a free spin of the prize board!",
        3013: "Nothing to wear here yet. Visit the wardrobe!",
        5000: "Your exchanged garments are in the wardrobe.",
        5001: "Your progress is not being saved: the game cannot write its data folder. You can play on, "
              "but what you do from now on is lost when the game ends.",
        101: "Look at my outfit - top marks!",
        102: "I dressed up in style today!",
        103: "My best look yet. What do you think?",
        104: "Not my best day for fashion...",
        105: "I will do better next time!",
        401: "Enter your exchange code",
        402: "Exchange",
        403: "Free coins 1",
        404: "Free coins 2",
        405: "Free coins 3",
        406: "Free coins 4",
    }
    for i in range(10, 22):
        s.setdefault(i, "Service message %d." % i)
    for i, name in enumerate(PART_NAMES):
        s[201 + i] = name
    s[209] = "garment"
    s.update(SPEAKERS)
    rate = ["Did you enjoy the story so far?",
            "I love dressing up every day!",
            "Then rate us, please! It helps a lot.",
            "Of course, Zibu!",
            "Five stars would make me purr.",
            "I will see what I can do.",
            "Tap the button and tell everyone.",
            "Right away!",
            "Thank you so much!"]
    second = ["A new chapter begins!", "I am ready.",
              "The designer is waiting.", "Let us hurry.",
              "Bring your best outfit.", "I have one in mind.",
              "Remember the colours.", "Pink and cream!",
              "Perfect.", "Let us go then.", "Good luck!", "Thanks!"]
    for i, text in enumerate(rate + second):
        s[501 + i] = text
    return s


FRENCH_PART_NAMES = ["coiffure", "robe", "manteau", "haut", "bas",
                     "chaussettes", "chaussures", "accessoire"]


def second_language_strings():
    """A second language, French, with the same ids. The speaker names are
    proper names and stay as they are, so the dialogues match them in
    either language."""
    fr = {
        2: "Le service a refusé la demande. Réessayez plus tard.",
        3: "Regardez une courte vidéo pour gagner des vêtements !",
        4: "Ce code d'échange n'est pas valide.",
        5: "Vous recevez %d pièces !",
        6: "Capture enregistrée. Montrez-la à vos amis !",
        7: "Pas en vente",
        8: "Possédé",
        31: "Vous êtes hors ligne. Certaines récompenses demandent une connexion.",
        2001: "Ce nouveau T-shirt te va très bien ! Porte-le fièrement.",
        2002: "Premier partage de cette tenue : +100 pièces !",
        2003: "Revenez demain pour un autre cadeau !",
        2004: "Cadeau du jour %d : un nouvel article (%s) !",
        2005: "Cadeau",
        2006: "Avis",
        2008: "Écrivez d'abord quelque chose.",
        2009: "Envoyé ! Merci pour votre message.",
        2010: "Écrivez votre question ici...",
        2011: "Votre identifiant : %d",
        2020: "Jour %d : un nouveau décor est à vous !",
        2030: "La capture n'a pas pu être enregistrée. Veuillez réessayer.",
        3001: "Acheter ce vêtement ?",
        3002: "Pas assez de pièces !",
        3009: "Regardez une vidéo pour un tour gratuit de la roue !",
        3013: "Rien à porter ici. Passez à la garde-robe !",
        5000: "Vos vêtements échangés sont dans la garde-robe.",
        5001: "Votre progression n'est pas enregistrée : le jeu ne peut pas écrire dans son dossier de données. "
              "Vous pouvez continuer, mais ce que vous faites sera perdu à la fermeture du jeu.",
        101: "Regardez ma tenue : la note maximale !",
        102: "Je me suis habillée avec style aujourd'hui !",
        103: "Mon plus beau look. Qu'en pensez-vous ?",
        104: "Pas mon meilleur jour pour la mode...",
        105: "Je ferai mieux la prochaine fois !",
        401: "Entrez votre code d'échange",
        402: "Échanger",
        403: "Pièces gratuites 1",
        404: "Pièces gratuites 2",
        405: "Pièces gratuites 3",
        406: "Pièces gratuites 4",
        209: "vêtement",
    }
    for i in range(10, 22):
        fr[i] = "Message du service %d." % i
    for i, name in enumerate(FRENCH_PART_NAMES):
        fr[201 + i] = name
    fr.update(SPEAKERS)
    rate = ["Tu aimes l'histoire jusqu'ici ?",
            "J'adore m'habiller chaque jour !",
            "Alors donne-nous une note ! Ça aide beaucoup.",
            "Bien sûr, Zibu !",
            "Cinq étoiles me feraient ronronner.",
            "Je vais voir ce que je peux faire.",
            "Touche le bouton et dis-le à tout le monde.",
            "Tout de suite !",
            "Merci beaucoup !"]
    second = ["Un nouveau chapitre commence !", "Je suis prête.",
              "La styliste nous attend.", "Dépêchons-nous.",
              "Apporte ta meilleure tenue.", "J'en ai une en tête.",
              "Souviens-toi des couleurs.", "Rose et crème !",
              "Parfait.", "Allons-y alors.", "Bonne chance !", "Merci !"]
    for i, text in enumerate(rate + second):
        fr[501 + i] = text
    assert sorted(fr) == sorted(english_strings()), "both languages hold the same ids"
    return fr


def strings_document(table):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', "<Strings>"]
    for k in sorted(table):
        lines.append('\t<String id="%d" value=%s/>' % (k, quoteattr(table[k])))
    lines.append("</Strings>")
    return "\n".join(lines) + "\n"


GAME_XML = """<?xml version="1.0" encoding="UTF-8"?>
<Game>
\t<Online value="1"/>
\t<DisplayStats value="0"/>
\t<AnimationInterval value="0.01666667"/>
\t<ServerHost value="127.0.0.1"/>
\t<ServerPort value="8686"/>
\t<ServerDomain value="orvex"/>
\t<Version value="1.0"/>
</Game>
"""

# ---------------------------------------------------------------- tasks

TASK_TITLES = ["Garden party", "First day at school", "Rainy afternoon",
               "Beach walk", "Birthday surprise", "Winter market",
               "Museum visit", "Concert night", "Picnic by the lake",
               "Photo shoot", "Tea with Sister", "Dance class",
               "Autumn stroll", "Library date", "Fashion show"]


def dialogue(index):
    """A short dialogue; task 94 is long enough for the start-up patch of
    its ninth line."""
    partner = 106 + index % 5          # one of the five partners
    count = 10 if index == 94 else 3 + index % 4
    lines = []
    for k in range(count):
        if k == 0:
            speaker, text = 112, "Task %d begins." % index
        elif k % 2 == 1:
            speaker = partner
            text = "Pemmi, can you find an outfit for task %d?" % index \
                if k == 1 else "Remember: colours matter."
        else:
            speaker, text = 111, "Leave it to me!" if k == 2 else "I see."
        if index == 94 and k == 8:
            speaker, text = partner, TASK94_LINE
        expr = EXPRESSIONS[(index + k) % 3] if speaker != 112 else ""
        lines.append(Dict([("name", SPEAKERS[speaker]), ("expression", expr),
                           ("content", text)]))
    return lines


def task_entry(index):
    title = "%s (%d)" % (TASK_TITLES[(index - 1) % len(TASK_TITLES)], index)
    return Dict([("index", str(index)), ("title", title),
                 ("dialog", dialogue(index)),
                 ("state", "1" if index == 1 else "0"), ("level", "0"),
                 ("topScore", "0"), ("rank", "0"), ("bestMatch", Dict())])


# ---------------------------------------------------------------- gradings

def grading_table(index, parts, not_sale):
    """Grades for one task: in every part a few garments a player can buy
    (or owns from the start) get A, B, C or F, rotating with the task so
    each task wants another look. S (dress A + hair A + shoes A), A (dress
    A), B (top A + bottom B) and F (nothing graded) are all reachable."""
    entries = []
    for p, ids in enumerate(parts):
        sale = [g for g in ids if g not in not_sale]
        n = len(sale)
        for k, letter in enumerate(["A", "A", "B", "B", "C", "F"]):
            gid = sale[(index * 3 + k * 7 + p) % n]
            if gid not in [e[0] for e in entries]:
                entries.append((gid, letter))
    if index == 1:
        # the first task can be passed with the starting garments, and
        # judges the alias targets of the reward garments
        for gid in ["2001", "1055", "7001"]:
            entries = [e for e in entries if e[0] != gid] + [(gid, "A")]
        for gid in sorted(set(ALIASES.values())):
            if gid not in [e[0] for e in entries]:
                entries.append((gid, "B"))
    return Dict(entries)


# ---------------------------------------------------------------- pictures

def colour_for(name, alpha="ff"):
    h = stable_hash(name)
    r, g, b = 150 + h % 90, 150 + (h >> 8) % 90, 150 + (h >> 16) % 90
    return "%02x%02x%02x%s" % (r, g, b, alpha)


FULL = (640, 960)
# Picture name -> size in the 640 x 960 frame: every single picture the
# screens open.
SIZES = {
    "M_beijing-hd.png": FULL, "B_biaotijiemian-hd.jpg": FULL,
    "R_zhezhao-hd.png": FULL, "S_zhezhao-hd.png": FULL,
    "N_zhezhao-hd.png": FULL, "P_zhezhao-hd.png": FULL,
    "W_zhezhao-hd.png": FULL, "zhujiemianshuoming_01.png": FULL,
    "zhujiemianshuoming_02.png": FULL,
    "renwuduihuajiemianshuoming-hd.png": FULL,
    "renwujiemianxuanxiangshuoming-hd.png": FULL,
    "yifushuomingtishi-hd.png": FULL, "flash-hd.png": (1280, 1920),
    "banner_backdrop.png": (640, 77), "M_shijianlan-hd.png": (640, 60),
    "M_hua-hd.png": (50, 50), "M_renwuing-hd.png": (120, 40),
    "M_kuang-hd.png": (260, 300), "M_renwu-hd.png": (200, 90),
    "M_renwu_effct-hd.png": (200, 90), "M_yichu-hd.png": (200, 90),
    "M_riji-hd.png": (200, 90), "main_video_up.png": (200, 90),
    "main_video_down.png": (200, 90), "M_mail-hd.png": (200, 90),
    "M_xuanxiang-hd.png": (100, 100), "M_moregame-hd.png": (100, 100),
    "M_fendravoli-hd.png": (110, 110), "M_fendravoliOK-hd.png": (100, 100),
    "M_bg.png": (100, 100), "M_bg_.png": (100, 100),
    "M_yinyue-hd.png": (70, 70), "M_yinyue_off-hd.png": (70, 70),
    "M_xiangji-hd.png": (70, 70), "M_shuoming-hd.png": (70, 70),
    "M_statement-hd.png": (70, 70), "tips.png": (40, 40),
    "M_gantanhao-hd.png": (40, 60), "M_new-hd.png": (50, 30),
    "D_tovatova-hd.png": DOLL_BODY, "biyan-hd.png": (100, 30),
    "jichuchangT-hd.png": (194, 220),
    "D_fendravolilan1-hd.png": (260, 900), "D_use-hd.png": (60, 60),
    "dummy.png": (200, 100), "M_beijing-hd_.png": (200, 100),
    "W_guagoujia-hd.png": (620, 30), "W_yijiayuan_zhong-hd.png": (140, 240),
    "W_yijiayuan_you-hd.png": (140, 240),
    "W_yijiayuan_zuo-hd.png": (140, 240), "W_jiejie-hd.png": (100, 80),
    "W_guagou-hd.png": (60, 40), "W_dajiagelan-hd.png": (260, 70),
    "W_jiagelan-hd.png": (600, 40), "X_lihe_xiao-hd.png": (100, 100),
    "X_lihe_da-hd.png": (120, 120), "fanhui-hd.png": (110, 110),
    "W_goldbuzu-hd.png": (500, 300), "W_querengoumai-hd.png": (500, 300),
    "W_yifushuoming-hd.png": (520, 600), "wenhao-hd.png": (60, 80),
    "page-hd.png": (110, 40), "P_beijing-hd.png": (600, 800),
    "P_fenxiang-hd.png": (120, 60), "P_tpspeak-hd.png": (360, 170),
    # The award frame holds the coin icon, the amount, the double-coin
    # button and the diary's garment icons where the screens place them.
    "P_jianglikuang-hd.png": (460, 200),
    "P_jianglikuang-tv-hd.png": (460, 200), "btn_doubleCoin.png": (180, 60),
    "P_jianglicoin-hd.png": (60, 60), "R_kuang-hd.png": (640, 770),
    "R_xiaotovatova-hd.png": (200, 150), "rating.png": (200, 150),
    "R_renwu_locked-hd.png": (146, 60), "R_renwu_effect-hd.png": (594, 120),
    "R_renwuzhong-hd.png": (120, 50), "R_pingjiazhong-hd.png": (120, 50),
    "R_yipingjia-hd.png": (120, 50), "S_duihuakuang-hd.png": (610, 780),
    "S_accept-hd.png": (120, 80), "S_complete-hd.png": (120, 80),
    "S_tishi-hd.png": (400, 200), "S_querencomplete-hd.png": (460, 300),
    "yes-hd.png": (120, 70), "no-hd.png": (120, 70),
    "N_rijibeijing-hd.png": (600, 860), "bage_kong-hd.png": (110, 110),
    "N_jindutiao_kong-hd.png": (260, 30), "N_jindutiao_man-hd.png": (260, 30),
    "jinbi-hd.png": (80, 80), "xiaojinbi-hd.png": (80, 80),
    "xiaoxiaojinbi-hd.png": (80, 80), "dajinbi-hd.png": (80, 80),
    "xiaoyifu-hd.png": (80, 80), "zhongyifu-hd.png": (80, 80),
    "dayifu-hd.png": (80, 80), "N_xinchengjiu-hd.png": (400, 200),
    "feimaipin-hd.png": (420, 220), "System_Dialog.png": (560, 360),
    "System_Dialog_OK.png": (200, 70), "System_Dialog_Cancel.png": (200, 70),
    "close_up.png": (60, 60), "close_down.png": (60, 60),
    "Main_Coins-hd.png": (220, 60), "base_map.png": (640, 760),
    "base_prop.png": (120, 120), "prop_frame.png": (130, 130),
    "return_up.png": (110, 70), "return_down.png": (110, 70),
    "start_up.png": (110, 70), "start_down.png": (110, 70),
    "vide_up.png": (110, 70), "vide_down.png": (110, 70),
    "lottery_time.png": (60, 60), "Lottery_Coin_Icon.png": (40, 40),
    "sprand_ring.png": (200, 200), "sprand_signboard.png": (640, 640),
    "sprios_get.png": (160, 70), "sprios_get_.png": (160, 70),
    "VelkLogo.png": (300, 150), "B_biaotixingxing-hd.png": (80, 80),
    "ok_up.png": (120, 60), "ok_down.png": (120, 60),
    "M_xiaotovatova.png": (150, 150), "watch_video_base.png": (400, 260),
    "statement.png": (600, 800), "tongyongkuang.png": (600, 800),
    "yidaidi.png": (300, 100), "jia100-hd.png": (100, 50),
    "Mail_kuang-hd.png": (640, 770), "Mail_duihuakuang-hd.png": (600, 700),
    "B_writemail-hd.png": (440, 500), "B_sendmail-hd.png": (120, 60),
    "B_login-hd.png": (500, 400), "C_name-hd.png": (380, 70),
    "S_login-hd.png": (140, 60), "DuihuanmaIcon.png": (120, 60),
    "DuihuanmaInputbox.png": (320, 80), "B_Duihuanma-hd.png": (120, 60),
    "R_calltovatova-hd.png": (200, 150), "B_calltovatova-hd.png": (200, 80),
    "R_notice_effect-hd.png": (594, 120), "R_mail_effect-hd.png": (594, 120),
    "R_rank01-hd.png": (80, 80), "R_rank02-hd.png": (80, 80),
    "R_rank03-hd.png": (80, 80), "R_rank04-hd.png": (80, 80),
}
for i in range(1, 6):
    SIZES["P_tp%02d-hd.png" % i] = (200, 220)
    SIZES["Jfq_Icon_%02d.png" % i] = (120, 120)
    SIZES["Jfq_Icon_Effect_%02d.png" % i] = (120, 120)
for i in range(1, 5):
    SIZES["P_huizhang%02d-hd.png" % i] = (150, 150)
    SIZES["sprios_bg%d.png" % i] = FULL
    SIZES["sprios_bg%d_.png" % i] = (200, 100)
TABS = ["faxing", "lianyiqun", "waitao", "shangyi", "xiazhuang", "wazi",
        "xiezi", "shipin"]
for tab in TABS:
    SIZES["D_%s-hd.png" % tab] = (230, 100)
    SIZES["W_%s-hd.png" % tab] = (120, 40)
TRANSLUCENT = {"R_zhezhao-hd.png": "50", "S_zhezhao-hd.png": "50",
               "N_zhezhao-hd.png": "50", "P_zhezhao-hd.png": "50",
               "W_zhezhao-hd.png": "50", "flash-hd.png": "c0",
               "zhujiemianshuoming_01.png": "c0",
               "zhujiemianshuoming_02.png": "c0",
               "renwuduihuajiemianshuoming-hd.png": "c0",
               "renwujiemianxuanxiangshuoming-hd.png": "c0",
               "yifushuomingtishi-hd.png": "c0"}


# Buttons whose pressed picture is the name with "_effect" before the
# suffix; the pressed picture takes the button's size.
BUTTONS = ["M_renwu-hd.png", "M_yichu-hd.png", "M_riji-hd.png",
           "M_mail-hd.png", "M_xuanxiang-hd.png", "M_moregame-hd.png",
           "M_fendravoli-hd.png", "M_fendravoliOK-hd.png", "M_yinyue-hd.png",
           "M_xiangji-hd.png", "M_shuoming-hd.png", "M_statement-hd.png",
           "S_accept-hd.png", "S_complete-hd.png", "S_login-hd.png",
           "B_Duihuanma-hd.png", "B_calltovatova-hd.png", "B_sendmail-hd.png",
           "fanhui-hd.png", "yes-hd.png", "no-hd.png"] \
    + ["D_%s-hd.png" % tab for tab in TABS]
for button in BUTTONS:
    SIZES[button.replace("-hd.png", "_effect-hd.png")] = SIZES[button]
# Pressed pictures named otherwise.
SIZES["M_renwu_effct-hd.png"] = SIZES["M_renwu-hd.png"]
SIZES["System_Dialog_OK_Effect.png"] = SIZES["System_Dialog_OK.png"]
SIZES["System_Dialog_Cancel_Effect.png"] = SIZES["System_Dialog_Cancel.png"]


def picture_lines(parts):
    out = ["# Pictures: pic NAME WIDTH HEIGHT RRGGBBAA; {a..b} in a name",
           "# expands over the whole numbers a to b."]
    for n in sorted(SIZES):
        w, h = SIZES[n]
        out.append("pic %s %d %d %s" % (n, w, h,
                                        colour_for(n, TRANSLUCENT.get(n, "ff"))))
    out.append("pic R_renwu_{1..101}-hd.png 594 120 e8d0c0ff")
    out.append("pic rj_{1..32}-hd.png 140 140 d8e8c0ff")
    out.append("pic sprand_sign{1..7}.png 110 150 f0d8a0ff")
    out.append("pic sprand_sign{1..7}_.png 110 150 c0e0a0ff")
    out.append("# Garments: doll layers, card pictures")
    for p, ids in enumerate(parts):
        size, _ = PART_GEOMETRY[p]
        for gid in ids:
            n = layer_count(gid)
            col = colour_for(gid)
            names = ["%s-hd.png" % gid] if n == 1 else \
                ["%s-%d-hd.png" % (gid, j) for j in range(1, n + 1)] \
                + ["%squan-hd.png" % gid]
            if gid in CARD_OWN_PICTURE:
                names.append("D%s-hd.png" % gid)
            for name in names:
                out.append("pic %s %d %d %s" % (name, size[0], size[1], col))
    return out


def sheet_lines(parts):
    out = ["# Sprite sheets: sheet PLIST [PLIST...], then frame lines",
           "# (frame NAME WIDTH HEIGHT RRGGBBAA) up to end; each plist gets",
           "# its own atlas picture named after it."]
    for p, ids in enumerate(parts):
        out.append("sheet icon%d-hd.plist icon%d.plist" % (p + 1, p + 1))
        for gid in ids:
            out.append("frame icon%s.png %d %d %s" % (gid, ICON_SIZE[0],
                                                      ICON_SIZE[1],
                                                      colour_for(gid)))
        out.append("end")
    # the ninth sheet holds the background strip's rows
    out.append("sheet icon9-hd.plist icon9.plist")
    for n in ["dummy.png", "M_beijing-hd_.png"] + \
            ["sprios_bg%d_.png" % i for i in range(1, 5)]:
        out.append("frame %s 200 100 %s" % (n, colour_for(n)))
    out.append("end")
    out.append("sheet duihuabiaoqing-hd.plist")
    for sid, stem in sorted(SPEAKER_FRAMES.items()):
        # A partner's portrait ends above the dialogue's buttons.
        size = (250, 380) if sid == 111 else (240, 340)
        for e in EXPRESSIONS:
            out.append("frame %s%s.png %d %d %s" % (stem, e, size[0], size[1],
                                                    colour_for(stem + e)))
    out.append("end")
    return out


def sound_lines():
    out = ["# Sounds: tone NAME SECONDS HERTZ (a short beep); music NAME",
           "# SECONDS (a looping tune); a name with blanks in double quotes.",
           "# .wav names get PCM WAV data, .mp3 names MPEG audio."]
    effects = [("anjianyin.wav", 660), ("camera_click.wav", 1200),
               ("ding.wav", 1320), ("huadongyin.wav", 520),
               ("jinbi.wav", 990), ("yichuanjian.wav", 740),
               ("yichuhuadong.wav", 440)]
    for name, hz in effects:
        out.append("tone %s 0.15 %d" % (name, hz))
    out.append("tone buy{1..4}.mp3 0.2 880")
    for key in VOICE_KEYS:
        for i, e in enumerate(EXPRESSIONS):
            out.append('tone "voice%s%s.wav" 0.3 %d' % (key, e, 300 + 60 * i))
    out.append("music tovatova.mp3 4.0")
    return out


# ---------------------------------------------------------------- main

TUCAO = {
    "S": ["A star is born!", "Flawless, simply flawless.",
          "Everyone will copy this look.", "Magazine cover material!",
          "I am speechless. Purrfect!"],
    "A": ["Very nice choice!", "So close to perfect.",
          "The colours really work.", "You have a good eye.",
          "Almost a star look!"],
    "B": ["Not bad at all.", "It works, mostly.",
          "Try a different dress next time.", "A solid effort.",
          "Good, but it could shine more."],
    "F": ["Hmm... are you sure?", "That does not match the brief.",
          "Let us try again, shall we?", "Even I would not wear that.",
          "Back to the wardrobe!"],
}

LANGUAGE_LISTS = {"en.plist": "Dress-up Story", "zh.plist": "Dress-up Story",
                  "jp.plist": "Dress-up Story"}


def write(folder, name, text):
    with open(os.path.join(folder, name), "w", encoding="utf-8",
              newline="\n") as f:
        f.write(text)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else \
        os.path.join(here, "..", "Resources")
    parts = garment_ids()
    not_sale = not_for_sale_ids()

    write(folder, "Game.xml", GAME_XML)
    write(folder, "Strings_00.xml", strings_document(english_strings()))
    write(folder, "Strings_01.xml", strings_document(second_language_strings()))

    catalogue = Dict((PART_KEYS[p], Dict((g, Dict(garment_record(g, not_sale)))
                                         for g in ids))
                     for p, ids in enumerate(parts))
    write(folder, "defaultclothes.plist", plist_document(catalogue))
    write(folder, "defaultclothesbuyed.plist",
          plist_document(Dict([("buyedArray", STARTING_GARMENTS)])))
    write(folder, "defaultgrading.plist", plist_document(Dict(
        ("task%02d" % i, grading_table(i, parts, not_sale))
        for i in range(1, 102))))
    write(folder, "defaulttasks.plist", plist_document(Dict(
        ("task%02d" % i, task_entry(i)) for i in range(1, 102))))
    write(folder, "defaultnotsale.plist", plist_document(Dict(
        (g, Dict([("index", idx), ("rank", rank)]))
        for g, idx, rank in NOT_SALE_RESERVE)))
    write(folder, "defaultachievement.plist", plist_document(Dict(
        (str(i), "0") for i in range(1, 33))))
    write(folder, "tucao.plist", plist_document(Dict(
        (letter, Dict((str(i), t) for i, t in enumerate(texts)))
        for letter, texts in TUCAO.items())))
    for name, title in LANGUAGE_LISTS.items():
        write(folder, name, plist_document(Dict([("title", title)])))

    manifest = (["# The sample pack's pictures and sounds, rendered at build",
                 "# time by tools/samplepack. Written by",
                 "# tools/make_sample_data.py; do not edit by hand.", ""]
                + picture_lines(parts) + [""] + sheet_lines(parts) + [""]
                + sound_lines())
    write(folder, "manifest.txt", "\n".join(manifest) + "\n")


if __name__ == "__main__":
    main()
