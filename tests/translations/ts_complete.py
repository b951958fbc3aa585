#!/usr/bin/env python3
"""Every translatable text has its English: the .ts in the repository is read as it is,
and once more after lupdate has brought a copy in step with the sources (so a text
marked in the code but never added to the .ts counts as missing). No message may be
unfinished, empty, obsolete or vanished.

usage: ts_complete.py LUPDATE SOURCE_DIR
"""
import os
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

SOURCE_FOLDERS = ["app", "doc", "figure", "model", "platform", "res", "sound", "view",
                  "export", "check", "report"]


def problems(path):
    out = []
    count = 0
    for context in ET.parse(path).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            count += 1
            source = message.findtext("source")
            tr = message.find("translation")
            kind = tr.get("type") if tr is not None else "missing"
            if tr is None or kind in ("unfinished", "obsolete", "vanished") or not (tr.text or "").strip():
                out.append(f"{name}: {source!r} ({kind or 'empty'})")
    return count, out


def main(lupdate, source_dir):
    ts = os.path.join(source_dir, "res", "translations", "lobrix_en.ts")
    count, bad = problems(ts)
    with tempfile.TemporaryDirectory() as tmp:
        copy = os.path.join(tmp, "lobrix_en.ts")
        shutil.copy(ts, copy)
        folders = [os.path.join(source_dir, f) for f in SOURCE_FOLDERS
                   if os.path.isdir(os.path.join(source_dir, f))]
        subprocess.run([lupdate, "-silent", "-locations", "none", "-extensions", "cpp,h",
                        "-tr-function-alias", "translate+=Tr,QT_TRANSLATE_NOOP+=LOBRIX_TRANSLATE_NOOP",
                        *folders, "-ts", copy],
                       check=True)
        updated_count, updated_bad = problems(copy)
    for b in bad:
        print("in the repository:", b)
    for b in updated_bad:
        if b not in bad:
            print("marked in the sources, not in the .ts:", b)
    print(f"{count} messages in the .ts, {updated_count} after lupdate")
    if count < 100:
        print("too few messages: the .ts was not read")
        return 1
    return 1 if bad or updated_bad else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
