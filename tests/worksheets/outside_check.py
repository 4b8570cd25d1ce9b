"""What the checks of the stored work sheets from outside the program share: the stock database
client (sqlite3 or psql) that reads the rows, the tally of the checks, and the amount rule
recomputed in single precision. The check scripts beside this file import it.
"""
import math
import struct
import subprocess
import sys


class Checks:
    """The database of KIND ("sqlite": a file; "pg": a connection string) and the checks run on it."""

    def __init__(self, kind, target):
        self.kind, self.target = kind, target
        self.passed = self.failed = 0

    def query(self, sql):
        if self.kind == "sqlite":
            cmd = ["sqlite3", "-batch", "-separator", "|", self.target, sql]
        else:
            cmd = ["psql", self.target, "-X", "-q", "-A", "-t", "-F", "|", "-c", sql]
        out = subprocess.run(cmd, check=True, capture_output=True, text=True).stdout
        return [line.split("|") for line in out.splitlines() if line.strip()]

    def check(self, ok, what):
        if ok:
            self.passed += 1
        else:
            self.failed += 1
            print("FAIL:", what)

    def finish(self):
        """Prints "N passed, M failed" and ends the script, with 1 when any check failed."""
        print(f"{self.passed} passed, {self.failed} failed")
        sys.exit(1 if self.failed else 0)


def single(x):
    return struct.unpack("f", struct.pack("f", x))[0]


def amount(minutes, price, keta, method):
    """The amount of MINUTES at PRICE an hour, rounded to KETA by METHOD (0 half up, 1 up from
    .1, 2 down), the sign of the minutes kept."""
    if minutes == 0:
        return 0
    sign = 1 if minutes > 0 else -1
    x = single(abs(minutes) / 60 * price / keta)
    rounded = {0: math.floor(x + 0.5), 1: math.floor(x + 0.9), 2: math.floor(x)}.get(method, 0)
    return rounded * keta * sign
