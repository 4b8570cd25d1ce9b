#!/usr/bin/env python3
"""Checks the amounts of 000001's stored work after price changes, from outside the program:
the stock database client (sqlite3 or psql) reads the rows and every amount is recomputed in
single precision from its own minutes. Rows of month keys at or after MONTH are priced at the
employee's stored price, earlier rows at OLDPRICE.

    tankalist_check.py sqlite FILE MONTH OLDPRICE
    tankalist_check.py pg CONNINFO MONTH OLDPRICE
"""
import math
import struct
import subprocess
import sys

kind, target, month_key, old_price = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
passed = failed = 0


def query(sql):
    if kind == "sqlite":
        cmd = ["sqlite3", "-batch", "-separator", "|", target, sql]
    else:
        cmd = ["psql", target, "-X", "-q", "-A", "-t", "-F", "|", "-c", sql]
    out = subprocess.run(cmd, check=True, capture_output=True, text=True).stdout
    return [line.split("|") for line in out.splitlines() if line.strip()]


def check(ok, what):
    global passed, failed
    if ok:
        passed += 1
    else:
        failed += 1
        print("FAIL:", what)


def amount(minutes, price, keta, method):
    if minutes == 0:
        return 0
    sign = 1 if minutes > 0 else -1
    x = struct.unpack("f", struct.pack("f", abs(minutes) / 60 * price / keta))[0]
    rounded = {0: math.floor(x + 0.5), 1: math.floor(x + 0.9), 2: math.floor(x)}.get(method, 0)
    return rounded * keta * sign


who = "会社コード = '01' and 社員番号 = '000001'"
keta, method = (int(v) for v in query("select 金額計算桁, 金額計算方法 from 会社一覧 where 会社コード = '01'")[0])
price = int(query(f"select 時間単価 from 社員一覧 where {who}")[0][0])
counted = 0
for table, minutes_col, amount_col in [("作業表日別", "実績時間", "実績金額"), ("作業表週別", "実績時間合計", "実績金額合計")]:
    for key, minutes, kingaku in query(f"select 年月度, {minutes_col}, {amount_col} from {table} where {who}"):
        p = price if key >= month_key else old_price
        counted += 1
        check(int(kingaku) == amount(int(minutes), p, keta, method), f"{table} {key} {minutes}: {kingaku} at {p}")
check(counted == 72, f"rows checked ({counted})")
print(f"{passed} passed, {failed} failed")
sys.exit(1 if failed else 0)
