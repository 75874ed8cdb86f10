#!/usr/bin/env python3
"""Makes two folders of empty files for measuring: DEST/a and DEST/b, COUNT
files each, half of the names shared. The same COUNT and MIX always give the
same names. MIX is one of:

  latin      (the default) random names: mixed case, digits, 5 to 40 bytes,
             about a tenth Japanese, the rest Latin stems of 1 to 30 characters
  japanese   half Japanese, the rest Latin stems of 1 to 8, which weigh more
             on the collation
and names as real folders hold them, sharing long beginnings:
  camera     IMG_0001.JPG, DSC01234.jpg, DSCF0042.RAF, PXL_00001234.mp4: a few
             prefixes, 4- to 8-digit counters, extensions in both cases
  datetime   20240501_102345.jpg, 2024-05-01 10.23.45.png, VID_20240501_...
  copies     numbered copies beside their originals: report_12.docx,
             report_12 (1).docx, report_12 - コピー.docx
  documents  document names with shared stems: Invoice 2024-0012.pdf,
             Meeting notes 2024-05-01 v2.docx, scan 001.pdf
  kanji      Japanese names sharing their first characters: 写真_0001.jpg,
             議事録_2024_05_01.docx, 見積書_2024_05_01.xlsx

    make_folders.py DEST COUNT [MIX]
    make_folders.py --list COUNT [MIX]   prints the names of DEST/a instead, one a line"""

import os
import random
import sys

JAPANESE = "写真旅行資料報告書議事録日本語東京大阪ファイルデータバックアップ"
LATIN = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-. "


def random_name(rng, japanese_share, latin_length):
    if rng.random() < japanese_share:
        stem = "".join(rng.choice(JAPANESE) for _ in range(rng.randint(2, 8)))
    else:
        stem = "".join(rng.choice(LATIN) for _ in range(rng.randint(1, latin_length)))
    return f"{stem}{rng.randint(0, 99999)}.{rng.choice(['jpg', 'JPG', 'txt', 'pdf', 'CR2'])}"


def camera(rng):
    prefix, digits = rng.choice([("IMG_", 4), ("IMG_", 5), ("DSC", 5), ("DSC_", 4), ("DSCF", 4),
                                 ("PXL_", 8), ("GOPR", 4), ("MVI_", 4), ("P", 7)])
    extension = rng.choice([".JPG", ".jpg", ".CR2", ".cr2", ".MOV", ".mp4", ".HEIC", ".RAF", ".ARW"])
    # A card restarts its counter, so several sequences share their numbers.
    folder = rng.choice(["", "", "", "_1", "_2", "(1)"])
    return f"{prefix}{rng.randrange(10 ** digits):0{digits}d}{folder}{extension}"


def date_time(rng):
    y, mo, d = rng.randint(2015, 2024), rng.randint(1, 12), rng.randint(1, 28)
    h, mi, s = rng.randint(0, 23), rng.randint(0, 59), rng.randint(0, 59)
    shape = rng.randrange(5)
    if shape == 0:
        return f"{y}{mo:02}{d:02}_{h:02}{mi:02}{s:02}.{rng.choice(['jpg', 'JPG', 'mp4'])}"
    if shape == 1:
        return f"{y}-{mo:02}-{d:02} {h:02}.{mi:02}.{s:02}.{rng.choice(['png', 'jpg'])}"
    if shape == 2:
        return f"VID_{y}{mo:02}{d:02}_{h:02}{mi:02}{s:02}{rng.randrange(1000):03}.mp4"
    if shape == 3:
        return f"Screenshot {y}-{mo:02}-{d:02} at {h:02}.{mi:02}.{s:02}.png"
    return f"PXL_{y}{mo:02}{d:02}_{h:02}{mi:02}{s:02}{rng.randrange(1000):03}.jpg"


STEMS = ["report", "Report", "invoice", "Invoice", "meeting_notes", "Budget", "budget_draft",
         "presentation", "Presentation final", "scan", "Scan", "contract", "Letter", "photo",
         "見積書", "請求書", "企画書"]
EXTENSIONS = [".docx", ".xlsx", ".pdf", ".PDF", ".txt", ".pptx", ".jpg"]


def copies(rng):
    stem = f"{rng.choice(STEMS)}_{rng.randrange(20000)}"
    copy = rng.choice(["", "", "", " (1)", " (2)", " (3)", " (12)", " - コピー", " - コピー (2)",
                       " - Copy", " - Copy (2)", " copy"])
    return f"{stem}{copy}{rng.choice(EXTENSIONS)}"


DOCUMENT_STEMS = ["Invoice ", "invoice_", "Meeting notes ", "Minutes ", "Quarterly report Q",
                  "scan ", "Scan_", "Project plan ", "Statement ", "Receipt ", "Contract ",
                  "Timesheet week ", "Lecture ", "Chapter "]


def documents(rng):
    stem = rng.choice(DOCUMENT_STEMS)
    shape = rng.randrange(3)
    if shape == 0:
        body = f"{rng.randint(2015, 2024)}-{rng.randrange(10000):04}"
    elif shape == 1:
        body = f"{rng.randint(2015, 2024)}-{rng.randint(1, 12):02}-{rng.randint(1, 28):02}"
    else:
        body = f"{rng.randrange(1000):03}"
    version = rng.choice(["", "", "", " v2", " v3", " final", " final (2)", "_draft", " signed"])
    return f"{stem}{body}{version}{rng.choice(EXTENSIONS)}"


KANJI_STEMS = ["写真_", "写真 ", "議事録_", "見積書_", "請求書_", "報告書_", "資料_", "旅行_北海道_",
               "スクリーンショット ", "打ち合わせメモ_", "会議資料_第"]


def kanji(rng):
    stem = rng.choice(KANJI_STEMS)
    if rng.random() < 0.5:
        body = f"{rng.randrange(100000):05}"
    else:
        body = f"{rng.randint(2015, 2024)}_{rng.randint(1, 12):02}_{rng.randint(1, 28):02}"
        if rng.random() < 0.5:
            body += f"_{rng.randrange(100):02}"
    extra = rng.choice(["", "", "", "_修正", "_最終", " (2)", " - コピー"])
    return f"{stem}{body}{extra}{rng.choice(['.jpg', '.JPG', '.docx', '.xlsx', '.pdf', '.png'])}"


MIXES = {
    "latin": lambda rng: random_name(rng, 0.1, 30),
    "japanese": lambda rng: random_name(rng, 0.5, 8),
    "camera": camera,
    "datetime": date_time,
    "copies": copies,
    "documents": documents,
    "kanji": kanji,
}


def names(count, seed, mix):
    make_name = MIXES[mix]
    rng = random.Random(seed)
    seen = set()
    while len(seen) < count:
        name = make_name(rng)
        size = len(name.encode())
        if 5 <= size <= 40 and name.strip() == name and not name.startswith(".") and name not in seen:
            seen.add(name)
    return sorted(seen)


def make(folder, files):
    os.makedirs(folder, exist_ok=True)
    for name in files:
        os.close(os.open(os.path.join(folder, name), os.O_CREAT | os.O_WRONLY, 0o644))


def folder_names(count, mix):
    """The names of the folders a and b."""
    shared = names(count // 2, 1, mix)
    only_a = names(count - count // 2 + count, 2, mix)
    shared_set = set(shared)
    only_a = [n for n in only_a if n not in shared_set]
    half = count - count // 2
    return shared + only_a[:half], shared + only_a[half:half * 2]


def main():
    dest, count = sys.argv[1], int(sys.argv[2])
    mix = sys.argv[3] if len(sys.argv) > 3 else "latin"
    if mix not in MIXES:
        raise SystemExit(f"no mix {mix!r}; one of {', '.join(MIXES)}")
    a, b = folder_names(count, mix)
    if dest == "--list":
        sys.stdout.write("".join(name + "\n" for name in a))
        return
    make(os.path.join(dest, "a"), a)
    make(os.path.join(dest, "b"), b)


if __name__ == "__main__":
    main()
