#!/usr/bin/python3
"""The end-to-end cases of tests/e2e/cases, run with modinv.exe under Wine.

Each case's expected bytes are turned into what Windows gives: CRLF line ends, and the code page
that Wine's locale makes the ANSI one. A case written for the C.UTF-8 locale runs in code page 936
(GBK), its input and expected bytes converted from UTF-8 and the charset's name in the reports
written as Windows names it, "CP936"; a case for a GBK locale runs there as it is; one for a
locale whose charset cannot hold modinv's texts (C, ISO-8859-1) runs in code page 1252, where
modinv speaks UTF-8 as on Linux. A case whose input has bytes that are no UTF-8, or characters
GBK lacks, says nothing about the conversion and is left out, as are the cases for GB18030 and
GB2312: no locale makes Wine's ANSI code page 54936 or 20936 (zh_CN.GB18030 gives 936), so
GB18030's conversion is tested where the unit tests name its code page. Each left out is listed.

usage: cases_under_wine.py WINE MODINV_EXE CASES_DIR WORK_DIR
"""
import os
import pathlib
import subprocess
import sys

from wine_locales import made_locale

wine, exe, cases_dir, work_dir = sys.argv[1:5]
cases = pathlib.Path(cases_dir)
work = pathlib.Path(work_dir)
work.mkdir(parents=True, exist_ok=True)
def windows_form(linux_bytes, convert):
    """`linux_bytes` as modinv writes them on Windows: converted, with CRLF line ends."""
    return convert(linux_bytes).replace(b"\n", b"\r\n")


def to_gbk(data):
    return data.decode("utf-8").replace("UTF-8", "CP936").encode("gbk")


def plan(folder):
    """The Wine environment, the input and the expected output and errors; or why it is left out."""
    stdin = (folder / "stdin").read_bytes()
    stdout = (folder / "stdout").read_bytes()
    stderr = (folder / "stderr").read_bytes()
    environment_file = folder / "environment"
    environment = environment_file.read_text().split() if environment_file.exists() else []
    if not environment:
        try:
            stdin = stdin.decode("utf-8").encode("gbk")
        except (UnicodeDecodeError, UnicodeEncodeError):
            return "its input is no text that both UTF-8 and GBK hold"
        return (made_locale(work, "zh_CN", "UTF-8"), stdin, windows_form(stdout, to_gbk),
                windows_form(stderr, to_gbk))
    keep = lambda data: data
    gbk_name = lambda data: data.replace(b"GBK", b"CP936")
    if environment == ["made-locale", "zh_CN", "GBK"]:
        return (made_locale(work, "zh_CN", "GBK"), stdin, windows_form(stdout, gbk_name),
                windows_form(stderr, gbk_name))
    if environment in (["LC_ALL=C"], ["made-locale", "de_DE", "ISO-8859-1"]):
        return ({"LANG": "C", "LC_ALL": "C"}, stdin, windows_form(stdout, keep),
                windows_form(stderr, keep))
    return "no locale gives Wine's ANSI code page for " + " ".join(environment)


def run(environment, stdin, from_file):
    env = dict(os.environ, WINEDEBUG="-all", **environment)
    if from_file:
        path = work / "stdin"
        path.write_bytes(stdin)
        with open(path, "rb") as source:
            return subprocess.run([wine, exe], stdin=source, capture_output=True, env=env)
    return subprocess.run([wine, exe], input=stdin, capture_output=True, env=env)


failed = []
ran = 0
for folder in sorted(p for p in cases.iterdir() if p.is_dir()):
    planned = plan(folder)
    if isinstance(planned, str):
        print(f"left out {folder.name}: {planned}")
        continue
    environment, stdin, stdout, stderr = planned
    status = int((folder / "status").read_text())
    for from_file in (False, True):
        ran += 1
        outcome = run(environment, stdin, from_file)
        where = "from a file" if from_file else "from a pipe"
        wrong = [what for what, got, want in (("output", outcome.stdout, stdout),
                                              ("errors", outcome.stderr, stderr),
                                              ("status", outcome.returncode, status))
                 if got != want]
        if wrong:
            failed.append(f"{folder.name} {where}")
            print(f"FAILED {folder.name} {where}: " + ", ".join(wrong))
            for what, got, want in (("output", outcome.stdout, stdout),
                                    ("errors", outcome.stderr, stderr)):
                if got != want:
                    print(f"  {what} expected {want[:300]!r}\n  {what} got      {got[:300]!r}")
            if outcome.returncode != status:
                print(f"  status expected {status}, got {outcome.returncode}")
        else:
            print(f"passed {folder.name} {where}")
print(f"{ran - len(failed)} of {ran} runs passed")
if ran == 0 or failed:
    sys.exit(1)
