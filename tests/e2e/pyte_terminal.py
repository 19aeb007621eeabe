#!/usr/bin/python3
"""A terminal that cuts its rows on a resize instead of rewrapping them, as xterm, the Linux console
and PuTTY do: pyte's screen, with a program running on a pseudo-terminal of its own.

Usage: pyte_terminal.py COLUMNS ROWS ANSWERS COMMAND...
ANSWERS: 1 where the terminal answers the request for the cursor's position (ESC [ 6 n), 0 where
it stays silent, as a serial console does.

Commands, one a line on standard input, each answered by one line on standard output:
  type HEX        writes the bytes HEX to the program, as typed          -> ok
  resize COLUMNS  gives the window a new width, as the window is dragged -> ok
  redraw          waits until the program, told the last width, has asked where the cursor is
                  and drawn after it (the answer, or its wait for one)   -> ok, or timeout
  quiet MS        waits until the program has written nothing for MS ms  -> ok
  screen          the screen: a line "COLUMN ROW COUNT" (the cursor's column and row, the count
                  of rows), then COUNT rows, each without its trailing blanks, the empty rows at
                  the bottom left out
"""

import fcntl
import os
import pty
import struct
import sys
import termios
import threading
import time

import pyte

# Only guards against a program that never draws what is awaited.
PATIENCE_S = 5
CURSOR_REQUEST = b"\x1b[6n"


class Terminal:
    """The screen, fed on a thread of its own with what the program writes, as it writes it, so
    that a request for the cursor's position is answered at once whatever the commands do."""

    def __init__(self, columns, rows, answers, command):
        self.screen = pyte.Screen(columns, rows)
        self.stream = pyte.ByteStream(self.screen)
        self.changed = threading.Condition()
        self.written = bytearray()  # everything the program wrote
        self.ended = False
        self.resized_at = 0
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            os.execvp(command[0], command)
        self.set_size(columns, rows)
        if answers:
            self.screen.write_process_input = lambda text: os.write(self.fd, text.encode())
        threading.Thread(target=self.feed, daemon=True).start()

    def set_size(self, columns, rows):
        fcntl.ioctl(self.fd, termios.TIOCSWINSZ, struct.pack("HHHH", rows, columns, 0, 0))

    def feed(self):
        while True:
            try:
                data = os.read(self.fd, 65536)
            except OSError:
                data = b""
            with self.changed:
                if not data:
                    self.ended = True
                else:
                    self.written += data
                    self.stream.feed(data)
                self.changed.notify_all()
            if not data:
                return

    def wait(self, done, timeout):
        """Waits until done() holds, with the screen's lock held, up to `timeout` seconds."""
        with self.changed:
            return self.changed.wait_for(lambda: done() or self.ended, timeout) and not self.ended

    def type(self, data):
        os.write(self.fd, data)

    def resize(self, columns):
        with self.changed:
            self.resized_at = len(self.written)
            self.screen.resize(self.screen.lines, columns)
            self.set_size(columns, self.screen.lines)

    def redraw(self):
        def drawn():
            at = self.written.rfind(CURSOR_REQUEST)
            return at >= self.resized_at and at + len(CURSOR_REQUEST) < len(self.written)

        return self.wait(drawn, PATIENCE_S)

    def quiet(self, ms):
        deadline = time.monotonic() + PATIENCE_S
        while time.monotonic() < deadline:
            with self.changed:
                before = len(self.written)
            time.sleep(ms / 1000)
            with self.changed:
                if len(self.written) == before:
                    return True
        return False

    def shown(self):
        with self.changed:
            rows = []
            for y in range(self.screen.lines):
                line = self.screen.buffer[y]
                rows.append("".join(line[x].data for x in range(self.screen.columns)).rstrip(" "))
            while rows and not rows[-1]:
                rows.pop()
            cursor = self.screen.cursor
            return "\n".join(["%d %d %d" % (cursor.x, cursor.y, len(rows))] + rows)


def main():
    columns, rows, answers = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3] == "1"
    terminal = Terminal(columns, rows, answers, sys.argv[4:])
    for request in sys.stdin:
        word, _, argument = request.strip().partition(" ")
        if word == "type":
            terminal.type(bytes.fromhex(argument))
            reply = "ok"
        elif word == "resize":
            terminal.resize(int(argument))
            reply = "ok"
        elif word == "redraw":
            reply = "ok" if terminal.redraw() else "timeout"
        elif word == "quiet":
            reply = "ok" if terminal.quiet(int(argument)) else "timeout"
        elif word == "screen":
            reply = terminal.shown()
        else:
            reply = "unknown"
        print(reply, flush=True)


if __name__ == "__main__":
    main()
