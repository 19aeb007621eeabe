#!/usr/bin/python3
"""modinv.exe's surroundings under Wine: the code page that Wine's locale gives the pipes, bytes
invalid there, standard input and output on one file, a full disk, a closed standard output.

usage: surroundings_under_wine.py WINE MODINV_EXE WORK_DIR
"""
import os
import pathlib
import subprocess
import sys

from wine_locales import made_locale

wine, exe, work_dir = sys.argv[1:4]
work = pathlib.Path(work_dir)
work.mkdir(parents=True, exist_ok=True)
chinese = made_locale(work, "zh_CN", "UTF-8")
plain = {"LANG": "C", "LC_ALL": "C"}

prompts = "请输入a的值：请输入n的值："
result = "gcd(3, 7) = 1 \r\n a的逆元：-2\r\n"
input_ended = "modinv：输入已结束，未读到a的值。\r\n"
failures = []


def check(why, got, expected):
    if got != expected:
        failures.append(why)
        print(f"FAILED {why}:\n  expected {expected!r}\n  got      {got!r}")
    else:
        print(f"passed {why}")


def run(environment, **streams):
    env = dict(os.environ, WINEDEBUG="-all", **environment)
    return subprocess.run([wine, exe], env=env, stderr=subprocess.PIPE, **streams)


# The code page of the pipes follows Wine's locale: 936 for zh_CN, and where the ANSI code page
# (1252) cannot hold the texts, UTF-8 as on Linux. Every line break is CRLF, the one inside the
# inverse message too.
for environment, encoding in ((chinese, "gbk"), (plain, "utf-8")):
    outcome = run(environment, input="3\n7\n".encode(), stdout=subprocess.PIPE)
    check(f"a pipe in {environment['LANG']} speaks {encoding}",
          (outcome.stdout, outcome.stderr, outcome.returncode),
          ((prompts + result + prompts[:7]).encode(encoding), input_ended.encode(encoding), 1))

# Bytes that are no GBK are refused with the report Linux gives, the code page named as Windows
# names it.
outcome = run(chinese, input=b"12\x81\x7f\n", stdout=subprocess.DEVNULL)
check("bytes that are no GBK are refused", (outcome.stderr, outcome.returncode),
      ("modinv：第 1 行含有 CP936 编码中无效的字节：第 3 个字节起为 81 7F。\r\n".encode("gbk"), 2))

# Standard input and standard output on one file: refused before anything is written, which
# would overwrite the answers not yet read.
same = work / "same-file"
same.write_bytes(b"3\r\n7\r\n")
with open(same, "r+b") as both:
    outcome = run(plain, stdin=both, stdout=both)
check("one file for standard input and output is refused",
      (outcome.stderr.decode(), outcome.returncode, same.read_bytes()),
      ("modinv：标准输入和标准输出是同一个文件，写入会毁掉尚未读取的输入，因此未作处理。\r\n", 3,
       b"3\r\n7\r\n"))

# A full disk, and a standard output closed: the failed write reported with its cause.
with open("/dev/full", "wb") as full:
    outcome = run(plain, input=b"3\n7\n", stdout=full)
check("a full disk is reported", (outcome.stderr.decode(), outcome.returncode),
      ("modinv：无法写入标准输出：设备上没有剩余空间（ENOSPC）\r\n", 3))
outcome = subprocess.run(f'exec "{wine}" "{exe}" >&-', shell=True, input=b"3\n7\n",
                         stderr=subprocess.PIPE, env=dict(os.environ, WINEDEBUG="-all", **plain))
check("a closed standard output is reported", (outcome.stderr.decode(), outcome.returncode),
      ("modinv：无法写入标准输出：流已关闭（EBADF）\r\n", 3))

if failures:
    sys.exit(1)
