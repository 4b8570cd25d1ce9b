#!/usr/bin/env python3
"""Checks the amounts of 000001's stored work after price changes, from outside the program:
the stock database client (sqlite3 or psql) reads the rows and every amount is recomputed in
single precision from its own minutes. Rows of month keys at or after MONTH are priced at the
employee's stored price, earlier rows at OLDPRICE.

    tankalist_check.py sqlite FILE MONTH OLDPRICE
    tankalist_check.py pg CONNINFO MONTH OLDPRICE
"""
import sys

sys.dont_write_bytecode = True  # the shared module is imported from the source tree, which stays clean
from outside_check import Checks, amount  # noqa: E402

kind, target, month_key, old_price = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
db = Checks(kind, target)
query, check = db.query, db.check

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
db.finish()
