#!/usr/bin/env python3
"""Checks the stored work sheets of one employee from outside the program, with the stock
database client (sqlite3 or psql), and the amounts recomputed in single precision.

    sagyohyo_check.py sqlite FILE EMPLOYEE
    sagyohyo_check.py pg CONNINFO EMPLOYEE

Prints one line per failed check and "N passed, M failed"; exits 1 when any failed.
"""
import sys
from collections import defaultdict

sys.dont_write_bytecode = True  # the shared module is imported from the source tree, which stays clean
from outside_check import Checks, amount  # noqa: E402

kind, target, shain = sys.argv[1], sys.argv[2], sys.argv[3]
db = Checks(kind, target)
query, check = db.query, db.check

# The examples of the amount rule, recomputed here.
for minutes, price, keta, method, want in [
    (50, 1000, 1, 0, 833), (50, 1000, 1, 1, 834), (50, 1000, 1, 2, 833),
    (50, 1000, 100, 0, 800), (50, 1000, 100, 1, 900), (50, 1000, 100, 2, 800),
    (723, 1, 1, 1, 12), (726, 1, 1, 1, 13), (1, 1000, 10, 0, 20), (2, 1000, 10, 0, 30),
    (45, 1000, 10, 1, 750), (-90, 1000, 1, 0, -1500),
]:
    check(amount(minutes, price, keta, method) == want, f"amount of {minutes} at {price} ({keta}, {method})")

who = f"会社コード = '01' and 社員番号 = '{shain}'"
keta, method = (int(v) for v in query("select 金額計算桁, 金額計算方法 from 会社一覧 where 会社コード = '01'")[0])
price = int(query(f"select coalesce(時間単価, 0) from 社員一覧 where {who}")[0][0])

# The day's bookable minutes: worked time less the paid leave of the first reason.
LEAVE = {"101": 0, "102": 1, "103": 2}
days = query("select d.年月度, d.日, d.勤務時間, d.事由コード1, t.所定勤務時間, t.午前半有休時間, t.午後半有休時間"
             " from 勤務表日別 d left join 勤務体系一覧 t on t.会社コード = d.会社コード"
             f" and t.勤務体系コード = d.勤務体系コード where d.{who.replace(' and ', ' and d.')}")
jobs = defaultdict(int)
leave_rows = defaultdict(int)
for month, day, idx, minutes in query(f"select 年月度, 日, 作業IDX, 実績時間 from 作業表日別 where {who}"):
    (leave_rows if int(idx) == -1 else jobs)[(month, day)] += int(minutes)
months = {r[0] for r in days}
check(len(months) == 12, f"a fiscal year of timesheet months ({len(months)})")
checked = 0
for month, day, worked, reason, *pattern in days:
    leave = int(pattern[LEAVE[reason]] or 0) if reason in LEAVE else 0
    bookable = int(worked) - leave
    if bookable < 0:
        continue
    checked += 1
    check(jobs.get((month, day), 0) == bookable, f"{month}/{day}: rows {jobs.get((month, day), 0)}, bookable {bookable}")
    check(leave_rows.get((month, day), 0) == leave, f"{month}/{day}: leave row {leave_rows.get((month, day), 0)}, leave {leave}")
check(checked > 200, f"days checked ({checked})")

# Week and month rows against their days; every amount from its own minutes.
day_rows = query(f"select 年月度, 週, 作業IDX, 実績時間, 実績金額 from 作業表日別 where {who}")
by_week, by_month = defaultdict(int), defaultdict(int)
for month, week, idx, minutes, kingaku in day_rows:
    by_week[(month, week, idx)] += int(minutes)
    by_month[(month, idx)] += int(minutes)
    check(int(kingaku) == amount(int(minutes), price, keta, method), f"day amount {month} {idx} {minutes}: {kingaku}")
for month, week, idx, total, kingaku in query(f"select 年月度, 週, 作業IDX, 実績時間合計, 実績金額合計 from 作業表週別 where {who}"):
    check(int(total) == by_week[(month, week, idx)], f"week {month} {week} {idx}: {total} against its days")
    check(int(kingaku) == amount(int(total), price, keta, method), f"week amount {month} {week} {idx}")
month_rows = query(f"select 年月度, 作業IDX, 実績時間合計, 実績金額合計 from 作業表月度別 where {who}")
for month, idx, total, kingaku in month_rows:
    check(int(total) == by_month[(month, idx)], f"month {month} {idx}: {total} against its days {by_month[(month, idx)]}")
    check(int(kingaku) == amount(int(total), price, keta, method), f"month amount {month} {idx}")
check(sum(1 for r in month_rows if r[1] == "-1") == 12, "one leave row a month")
check(len({r[1] for r in month_rows}) >= 3, "months with several rows in use")

db.finish()
