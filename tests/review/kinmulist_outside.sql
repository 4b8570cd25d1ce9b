-- The timesheet list of office J1 for the month "2010 4" (company 01, closing date 2010-04-20),
-- computed apart from the program: one line per member (employee number and the twelve values,
-- zeros without a stored month), then the line of the totals. Run by the stock sqlite3 and psql.
with m as (
  select s.社員番号 as no,
         coalesce(g.勤務時間合計, 0) as a1, coalesce(g.通常勤務合計, 0) as a2, coalesce(g.残業時間合計, 0) as a3,
         coalesce(g.普通残業合計, 0) as a4, coalesce(g.深休残業合計, 0) as a5, coalesce(g.有休日数, 0) as a6,
         coalesce(g.午前半有休日数, 0) as a7, coalesce(g.午後半有休日数, 0) as a8, coalesce(g.欠勤日数, 0) as a9,
         coalesce(g.休出日数, 0) as a10, coalesce(g.未入力日数, 0) as a11, coalesce(g.未承認日数, 0) as a12
  from 社員一覧 s
  left join 勤務表月度別 g on g.会社コード = s.会社コード and g.社員番号 = s.社員番号 and g.年月度 = '2010 4'
  where s.会社コード = '01'
    and exists (select 1 from 所属履歴 h
                where h.会社コード = s.会社コード and h.社員番号 = s.社員番号 and h.事業所コード = 'J1'
                  and h.履歴開始日 <= '2010-04-20' and h.履歴有効日 >= '2010-04-20'
                  and h.休職開始年月度 > '2010 4'))
select 0, no, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12 from m
union all
select 1, 'total', coalesce(sum(a1), 0), coalesce(sum(a2), 0), coalesce(sum(a3), 0), coalesce(sum(a4), 0),
       coalesce(sum(a5), 0), coalesce(sum(a6), 0), coalesce(sum(a7), 0), coalesce(sum(a8), 0), coalesce(sum(a9), 0),
       coalesce(sum(a10), 0), coalesce(sum(a11), 0), coalesce(sum(a12), 0) from m
order by 1, 2;
