#!/usr/bin/python3
"""modinv.exe at Wine's console, in a tmux pane: full-width digits typed in the console's line
mode, the prompts and the result shown in Chinese; and Ctrl-C with the results going to a file,
which ends the program as Windows ends one interrupted at the console, the file holding whole
results and nothing of the answer half typed.

usage: console_under_wine.py WINE MODINV_EXE WORK_DIR
"""
import os
import pathlib
import shlex
import subprocess
import sys

from wine_locales import made_locale
import time

wine, exe, work_dir = sys.argv[1:4]
work = pathlib.Path(work_dir)
work.mkdir(parents=True, exist_ok=True)
chinese = made_locale(work, "zh_CN", "UTF-8")
socket = f"modinv-wine-{os.getpid()}"
failures = []

# What Windows ends a program interrupted by Ctrl-C with, STATUS_CONTROL_C_EXIT, whose low byte
# Wine hands to the shell.
control_c_exit = 0xC000013A & 0xFF


# The session whose pane runs modinv.exe now, and how many were started.
pane = [""]
started = [0]


def tmux(*arguments):
    return subprocess.run(["tmux", "-L", socket, *arguments], capture_output=True, text=True,
                          check=True).stdout


def screen():
    return tmux("capture-pane", "-p", "-t", pane[0])


def wait_for(text, give_up_after=60):
    """Waits until the pane shows `text`; its screen either way."""
    deadline = time.monotonic() + give_up_after
    while text not in (shown := screen()) and time.monotonic() < deadline:
        time.sleep(0.1)
    return shown


def wait_for_console_reading(give_up_after=60):
    """Waits until Wine's console has the pane's terminal out of its line mode, as it does when it
    first reads: keys typed before are discarded with the terminal's line."""
    pane_tty = tmux("display-message", "-p", "-t", pane[0], "#{pane_tty}").strip()
    deadline = time.monotonic() + give_up_after
    while time.monotonic() < deadline:
        modes = subprocess.run(["stty", "-a", "-F", pane_tty], capture_output=True,
                               text=True).stdout.split()
        if "-icanon" in modes:
            return
        time.sleep(0.1)


def check(why, condition, shown):
    if condition:
        print(f"passed {why}")
    else:
        failures.append(why)
        print(f"FAILED {why}; the pane shows:\n{shown}")


def start(command):
    """modinv.exe in a fresh pane, run by `command` (shell words), the status shown after it."""
    environment = {"WINEDEBUG": "-all", **chinese}
    exports = " ".join(f"{name}={shlex.quote(value)}" for name, value in environment.items())
    # The script's own trap keeps it going after Ctrl-C, which modinv takes at its default.
    script = f"trap true INT; export {exports}; {command}; echo \"status $?\"; sleep 600"
    # A session of its own each time, the one before ended only once it stands: ending the
    # server's last session ends the server, and a session started meanwhile can meet it exiting.
    before = pane[0]
    started[0] += 1
    pane[0] = f"modinv{started[0]}"
    tmux("new-session", "-d", "-s", pane[0], "-x", "100", "-y", "20", "bash", "-c", script)
    if before:
        tmux("kill-session", "-t", before)


program = f"{shlex.quote(wine)} {shlex.quote(exe)}"
try:
    start(program)
    wait_for("请输入a的值：")
    wait_for_console_reading()
    tmux("send-keys", "-t", pane[0], "３7", "Enter")
    wait_for("请输入n的值：")
    tmux("send-keys", "-t", pane[0], "７", "Enter")
    session = "请输入a的值：３7\n请输入n的值：７\ngcd(37, 7) = 1\n a的逆元：-3\n请输入a的值："
    shown = wait_for(session)
    check("typed full-width digits are answered at the console", session in shown, shown)
    # Ctrl-Z and Enter, which end the input at Windows' console, cannot be tried here: Wine's
    # console drops the Ctrl-Z and hands on an empty line.

    results = work / "results"
    start(f"{program} > {shlex.quote(str(results))}")
    # With the results in a file, the prompts go there too: the pane shows what is typed.
    wait_for_console_reading()
    tmux("send-keys", "-t", pane[0], "3", "Enter")
    tmux("send-keys", "-t", pane[0], "7", "Enter")
    prompts = "请输入a的值：请输入n的值：".encode("gbk")
    expected = prompts + "gcd(3, 7) = 1 \r\n a的逆元：-2\r\n请输入a的值：".encode("gbk")
    deadline = time.monotonic() + 60
    while results.read_bytes() != expected and time.monotonic() < deadline:
        time.sleep(0.1)
    tmux("send-keys", "-t", pane[0], "12")
    wait_for("12")
    tmux("send-keys", "-t", pane[0], "C-c")
    shown = wait_for("status")
    check(f"Ctrl-C ends with STATUS_CONTROL_C_EXIT ({control_c_exit} in the shell)",
          f"status {control_c_exit}" in shown, shown)
    check("what follows Ctrl-C starts a row of its own, after the half-typed answer's",
          "12\nstatus" in shown, shown)
    check("the file holds the whole results and nothing of the half-typed answer",
          results.read_bytes() == expected, repr(results.read_bytes()))
finally:
    subprocess.run(["tmux", "-L", socket, "kill-server"], capture_output=True)
if failures:
    sys.exit(1)
