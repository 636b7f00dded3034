#!/usr/bin/env python3
"""Builds the measurement-file fixtures of older layouts byte by byte from their layout tables.

Run from anywhere: python3 make_fixtures.py  (writes the files beside this script).
Each fixture holds a few values, blocks and events with distinctive numbers that the tests check.
"""
import math
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))

FILE_TEXT_ORDER = ["Soundkarte", "Ort", "Plz", "LocationText", "Adresse", "Veranstaltung",
                   "Veranstalter", "Verantwortlicher", "ZEITRAUM", "Verordnung", "KALTEXT",
                   "textKorrIA", "textKorrIC", "textKorrIF", "KORRE", "KORRCALC", "LimitText",
                   "PAFIRMA", "UNTERSCHREIB", "PAKONTAKT", "HINWEIS", "PA", "KORMAXPos",
                   "KORMESSPos", "myOwnName", "COPYKALFROM", "COPYKORFROM", "COPYDATAFROM", "KALOFF"]

START = 46000.75          # 2025-12-08 18:00
MIN = 1.0 / 1440.0


def stream_text(s):
    raw = s.encode("utf-16-le")
    return struct.pack("<i", len(raw)) + raw


def texts_block(texts):
    return b"".join(stream_text(texts.get(name, "")) for name in FILE_TEXT_ORDER)


def short_string(s, n):
    raw = s.encode("cp1252")[:n]
    return bytes([len(raw)]) + raw + b"\0" * (n - len(raw))


def ext80(x):
    if x == 0:
        return b"\0" * 10
    sign = 0x8000 if x < 0 else 0
    m, e = math.frexp(abs(x))
    mantissa = int(m * (1 << 64))
    return struct.pack("<QH", mantissa, (e - 1 + 16383) | sign)


def value44(i, leq):
    # id, valDif, TimeStamp, clipCount, Peak, LeqK, leq
    return struct.pack("<iididdd", i + 1, 0, START + (i + 1) * MIN, i, 120.0 + i, 90.0 + i, leq)


def value36(i, leq):
    return struct.pack("<diddd", START + (i + 1) * MIN, i, 120.0 + i, 90.0 + i, leq)


def remark(s):
    return short_string(s, 100)


def block192(i):
    b = struct.pack("<iidid", i + 1, 0, 130.0 + i, i, START + i * 30 * MIN)
    b += struct.pack("<dd", 95.0 + i, 92.0 + i)
    b += struct.pack("<dddddi", START + i * 30 * MIN, START + (i + 1) * 30 * MIN,
                     START + (i + 1) * 30 * MIN, 0.0, START + i * 30 * MIN, 3)
    b += remark("---") + b"\0\0\0"
    assert len(b) == 192
    return b


def block180(i):
    b = struct.pack("<iidid", i + 7, 2, 130.0 + i, i, START + i * 30 * MIN)
    b += ext80(95.25 + i) + b"\0\0"
    b += struct.pack("<ddddi", START + i * 30 * MIN, START + (i + 1) * 30 * MIN,
                     START + (i + 1) * 30 * MIN, 0.0, 4)
    b += remark("Delta: 0.1%") + b"\0\0\0"
    assert len(b) == 180, len(b)
    return b


def block176(i):
    b = struct.pack("<iidid", i + 1, 1, 131.0 + i, i, START + i * 30 * MIN)
    b += struct.pack("<d", 96.5 + i)
    b += struct.pack("<ddddi", START + i * 30 * MIN, START + (i + 1) * 30 * MIN,
                     START + (i + 1) * 30 * MIN, 0.0, 5)
    b += remark("---") + b"\0\0\0"
    assert len(b) == 176, len(b)
    return b


def block172(i):
    b = struct.pack("<did", 129.0 + i, i, START + i * 30 * MIN)
    b += ext80(94.5 + i) + b"\0\0"
    b += struct.pack("<ddddi", START + i * 30 * MIN, START + (i + 1) * 30 * MIN,
                     START + (i + 1) * 30 * MIN, 0.0, 6)
    b += remark("alt") + b"\0\0\0"
    assert len(b) == 172, len(b)
    return b


TEXTS = {
    "Soundkarte": "USB Interface", "Ort": "Köln", "Plz": "50667", "LocationText": "Halle 3",
    "Adresse": "Domplatz 1", "Veranstaltung": "Sommerfest", "Veranstalter": "Stadt",
    "Verantwortlicher": "Messbüro", "ZEITRAUM": "18-23 Uhr", "Verordnung": "DIN 15905-5",
    "KALTEXT": "Kalibrator K1", "KALOFF": "Prüfgerät", "LimitText": "99 dB(A)",
    "HINWEIS": "Hinweis", "myOwnName": "C:/alt.rvm",
}


def header_v12(num_block, num_werte, num_sms):
    h = bytearray(344)

    def put(off, fmt, *v):
        struct.pack_into("<" + fmt, h, off, *v)
    put(0, "i", 12)
    put(12, "d", START)
    put(24, "i", 98)
    put(28, "i", 133)
    put(32, "d", START + 10 * MIN)
    put(40, "d", START - 1)
    put(48, "d", 4.25)
    put(56, "d", 0.5)          # offValNach
    put(64, "d", 0.25)         # offValVor
    put(76, "d", START - 0.5)  # korrTimeA
    put(84, "d", START - 0.4)  # korrTimeC
    put(92, "d", START - 0.3)  # korrTimeZ
    put(100, "d", START - 0.1) # offTimeVor
    put(108, "d", START + 0.2) # offTimeNach
    put(116, "d", START - 0.2) # korrEMess
    put(124, "d", 1.5)
    put(132, "d", 2.5)
    put(140, "d", 3.5)
    put(148, "i", 2)
    put(152, "d", 101.0)
    put(160, "i", 129)
    put(164, "i", 93)
    put(168, "i", 60)
    put(172, "i", 1)
    put(176, "i", 1)
    put(180, "d", 97.5)
    put(196, "d", 131.5)
    put(212, "d", 99.5)
    put(228, "iiiii", 90 | 0x700, 130, 1800, 10, 2)
    put(248, "i", num_block)
    put(252, "i", num_werte)
    put(256, "i", 0)
    put(260, "q", (1 << 48) | (2 << 32) | (3 << 16) | 4)
    put(268, "d", START - 2)
    put(276, "d", 128.5)
    put(292, "i", 1)
    put(296, "i", 99)
    put(300, "d", 94.5)
    put(308, "d", 97.0)
    put(316, "i", 1 | 4 | 32)
    put(320, "i", num_sms)
    put(324, "i", 3)
    put(328, "i", 2)
    put(332, "i", -55)
    return bytes(h)


def make_v12():
    values = [value44(i, 91.0 + i) for i in range(5)]
    blocks = [block192(i) for i in range(2)]
    events = [struct.pack("<d", START + 2 * MIN) + stream_text("Warnung Leq"),
              struct.pack("<d", START + 3 * MIN) + stream_text("Grenzwert Leq überschritten")]
    data = header_v12(2, 5, 2) + texts_block(TEXTS) + b"".join(blocks) + b"".join(values) + b"".join(events)
    return data + struct.pack("<ii", 255, 0)


def header_v13_prefix(version, num_block, num_werte):
    """First 344 bytes of the current layout (versions 10 and 11 share them)."""
    h = bytearray(344)

    def put(off, fmt, *v):
        struct.pack_into("<" + fmt, h, off, *v)
    put(0, "i", version)
    put(12, "d", START)
    put(20, "i", 0x112)
    put(24, "i", 97)
    put(28, "i", 132)
    put(32, "d", START + 10 * MIN)
    put(40, "d", START - 1)
    put(48, "d", 4.5)
    put(56, "d", 94.0)   # kalRefSpl (replaced by -1 on conversion)
    put(184, "i", 127)
    put(188, "i", 92)
    put(192, "i", 60)
    put(252, "i", 100 | 0x700)
    put(256, "i", 140)
    put(260, "i", 1800)
    put(264, "i", 10)
    put(268, "i", 1680)
    put(272, "i", num_block)
    put(276, "i", num_werte)
    put(332, "d", 96.0)  # LimitLeqK
    put(340, "i", 5)
    return bytes(h)


def make_v11():
    values = [value44(i, 88.0 + i) for i in range(3)]
    blocks = [block176(i) for i in range(2)]
    # Events after the values are not read by the converter; one is present all the same.
    events = struct.pack("<d", START) + stream_text("ignored")
    return header_v13_prefix(11, 2, 3) + texts_block(TEXTS) + b"".join(blocks) + b"".join(values) + events


def make_v10():
    values = [value44(i, 87.0 + i) for i in range(2)]
    blocks = [block180(i) for i in range(1)]
    return header_v13_prefix(10, 1, 2) + texts_block(TEXTS) + b"".join(blocks) + b"".join(values)


def fixed_header(version):
    """Header of versions 4, 5, 7, 8 and 9, with offsets given for versions 8/9 and shifted."""
    size = {4: 7356, 5: 7852, 7: 7968, 8: 8012, 9: 8016}[version]
    h = bytearray(size)

    def at(v8):
        if version >= 8:
            return v8
        o = v8 if v8 < 225 else v8 - 40
        if version == 7:
            return o
        if o > 858:
            o -= 100
        if version == 5:
            return o
        return o - 8 if o >= 12 else o

    def put(v8, fmt, *v):
        struct.pack_into("<" + fmt, h, at(v8), *v)

    def put_s(v8, s, n):
        h[at(v8):at(v8) + n + 1] = short_string(s, n)

    def put_lines(v8, lines, n):
        for i, s in enumerate(lines):
            o = at(v8) + i * (n + 1)
            h[o:o + n + 1] = short_string(s, n)

    struct.pack_into("<i", h, 0, version)
    put_s(12, "Halle 3", 100)
    put(116, "d", START)
    put_s(124, "Soundkarte alt", 60 if version <= 7 else 100)
    put_s(225, "München", 60)
    put_s(286, "80331", 6)
    put_s(293, "Bühne links", 100)
    put_s(394, "Marienplatz 8", 100)
    put_s(495, "Stadtfest", 100)
    put_s(596, "Kulturamt", 100)
    put_s(697, "Lärm GmbH", 100)
    put_s(798, "Juli", 100)
    if version >= 7:
        put_s(899, "Eigene Regel", 100)
    put(1004, "i", 96)
    put(1008, "i", 131)
    put(1012, "d", START + 10 * MIN)
    put(1020, "d", START - 3)
    put_lines(1036, ["Kalibrator", "Typ 4231"], 60)
    put(1160, "d", 5.0)
    put(1180, "d", START - 0.25)
    put(1188, "d", 2.0)   # korrC
    put(1196, "d", 1.0)   # korrA
    put(1204, "i", 1)
    put_lines(1208, ["Korrektur", "", "zweite"], 80)
    put_lines(1532, ["Ersatz"], 80)
    put_lines(1856, ["Rechnung"], 80)
    put_lines(2180, ["Grenze", "Zeile 2"], 60)
    put(2364, "d", 102.0)
    put_s(2372, "PA Firma", 100)
    put_s(2473, "Unterschrift", 100)
    put_s(2574, "Kontakt", 100)
    put_lines(2675, ["Hinweis 1", "Hinweis 2"], 100)
    put_lines(5200, ["Line Array"], 100)
    put_lines(6008, ["FOH"], 100)
    put_lines(6412, ["Mischpult"], 100)
    put(6816, "i", 129)
    put(6820, "i", 93)
    put(6824, "i", 60)
    put(6828, "i", 1)
    put_s(6832, "C:/Messung.rvm", 255)
    put(7088, "d", 97.25)
    # Versions 4 and 5 keep the peak maximum as a linear amplitude (here 100 = 40 dB before corrections).
    put(7104, "d", 100.0 if version <= 5 else 132.5)
    put(7120, "d", 98.0)
    put(7136, "iiiii", 100 | 0x700, 140, 1800, 10, 2)
    put(7156, "i", 2)
    put(7160, "i", 3)
    if version == 4:
        h[7016:7117] = short_string("kal.rvm", 100)
        h[7117:7218] = short_string("kor.rvm", 100)
        h[7218:7319] = short_string("daten.rvm", 100)
        struct.pack_into("<i", h, 7320, 3)
        struct.pack_into("<dd", h, 7332, START - 5, 129.0)
    else:
        put_s(7164, "kal.rvm", 255)
        put_s(7420, "kor.rvm", 255)
        put_s(7676, "daten.rvm", 255)
        if version >= 7:
            put(7932, "i", 3)
        put(7936, "qdd", (1 << 48) | (5 << 16), START - 5, 129.0)
    if version >= 7:
        put(7968, "ii", 1, 99)
        put(7976, "d", 93.5)
    if version >= 8:
        put(8000, "ii", 1 | 4, 1)
    return bytes(h)


def make_fixed(version):
    blocks = [(block172 if version <= 5 else block180)(i) for i in range(2)]
    values = [(value36 if version <= 5 else value44)(i, 85.0 + i) for i in range(3)]
    data = fixed_header(version) + b"".join(blocks) + b"".join(values)
    if version >= 8:
        data += struct.pack("<d", START + MIN) + short_string("Grenzwert überschritten", 100) + b"\0\0\0"
    return data


def make_v13():
    """A small file of the current layout, as a seed for the fuzzing target."""
    values = [value44(i, 80.0 + i) for i in range(4)]
    blocks = [block192(0)]
    events = [struct.pack("<d", START + MIN) + stream_text("Warnung")]
    h = bytearray(368)
    struct.pack_into("<iqd", h, 0, 13, 368 + 192 + 4 * 44 + 8, START)
    struct.pack_into("<iii", h, 20, 0x112, 99, 134)
    struct.pack_into("<iiiii", h, 252, 100 | 0x700, 140, 1800, 10, 1680)
    struct.pack_into("<ii", h, 272, 1, 4)
    struct.pack_into("<i", h, 344, 1)
    return bytes(h) + texts_block(TEXTS) + b"".join(blocks) + b"".join(values) + b"".join(events) + \
        struct.pack("<ii", 255, 0)


def patched(data, offset, fmt, *values):
    b = bytearray(data)
    struct.pack_into("<" + fmt, b, offset, *values)
    return bytes(b)


def make_damaged():
    """Damaged measurement files: each breaks one rule of the structure (end mark, sizes, counts, text
    lengths, version) of an otherwise sound file, as a cut transfer or a changed byte leaves it."""
    base = make_v13()
    blocks = 368 + len(texts_block(TEXTS))   # where the block list begins
    values = blocks + 192                    # the 4 values
    events = values + 4 * 44                 # the one event ("Warnung")
    end = len(base) - 8                      # the end mark
    size = 368 + 192 + 4 * 44 + 8            # the stored size of the sound file
    v12 = make_v12()
    v9 = make_fixed(9)
    files = {
        "cut_in_header.rvm": base[:200],
        "cut_in_texts.rvm": base[:368 + 30],
        "cut_in_blocks.rvm": base[:blocks + 100],
        "cut_in_values.rvm": base[:values + 2 * 44 + 10],
        "cut_after_event_time.rvm": base[:events + 8],
        "cut_in_event_text.rvm": base[:events + 12 + 6],
        "cut_before_end_mark.rvm": base[:end],
        "cut_in_end_mark.rvm": base[:end + 4],
        "value_count_up.rvm": patched(base, 276, "i", 5),
        "value_count_up_sized.rvm": patched(patched(base, 276, "i", 5), 4, "q", size + 44),
        "value_count_down_sized.rvm": patched(patched(base, 276, "i", 3), 4, "q", size - 44),
        "block_count_up_sized.rvm": patched(patched(base, 272, "i", 2), 4, "q", size + 192),
        "negative_value_count.rvm": patched(patched(base, 276, "i", -1), 4, "q", size - 5 * 44),
        "event_count_up.rvm": patched(base, 344, "i", 2),
        "event_count_zero.rvm": patched(base, 344, "i", 0),
        "data_size_changed.rvm": patched(base, 4, "q", size + 1),
        "text_length_longer.rvm": patched(base, 368, "i", len("USB Interface") * 2 + 4),
        "text_length_shorter.rvm": patched(base, 368, "i", len("USB Interface") * 2 - 2),
        "end_mark_changed.rvm": patched(base, end, "i", 254),
        "bytes_after_end_mark.rvm": base + b"\0" * 16,
        "version_12.rvm": patched(base, 0, "i", 12),
        "version_11.rvm": patched(base, 0, "i", 11),
        "version_10.rvm": patched(base, 0, "i", 10),
        "version_9.rvm": patched(base, 0, "i", 9),
        "version_99.rvm": patched(base, 0, "i", 99),
        "v12_cut_before_end_mark.rvm": v12[:-8],
        "v12_event_count_up.rvm": patched(v12, 320, "i", 3),
        "v12_as_13.rvm": patched(v12, 0, "i", 13),
        "v9_cut_in_values.rvm": v9[:8016 + 2 * 180 + 50],
    }
    folder = os.path.join(HERE, "damaged")
    os.makedirs(folder, exist_ok=True)
    for name, data in files.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)


PRESET = """[Messung 1]\r\nART=1\r\nFilter=1\r\nDauer=-1800\r\nGelb=95\r\nRot=99\r\nStatus=2\r\n
[Messung 3]\r\nART=2\r\nFilter=2\r\nDauer=2\r\nGelb=130\r\nRot=135\r\nStatus=2\r\n
[Info]\r\nVorschrift=Test\r\nInfoD=Prüfung\r\nInfoE=Test\r\nLastModDate=45000,5\r\n"""


def main():
    files = {
        "v13.rvm": make_v13(),
        "preset.lup": PRESET.replace("\n\n", "\n").encode("utf-8"),
        "v12.rvm": make_v12(),
        "v11.rvm": make_v11(),
        "v10.rvm": make_v10(),
        "v9.rvm": make_fixed(9),
        "v8.rvm": make_fixed(8),
        "v7.rvm": make_fixed(7),
        "v5.rvm": make_fixed(5),
        "v4.rvm": make_fixed(4),
        # Damaged files: a header that claims more than the file holds, and a cut-off text.
        "v12_huge_counts.rvm": header_v12(0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF) + texts_block(TEXTS),
        "v3.rvm": struct.pack("<i", 3) + b"\0" * 7005,
    }
    for name, data in files.items():
        with open(os.path.join(HERE, name), "wb") as f:
            f.write(data)
    make_damaged()


if __name__ == "__main__":
    main()
