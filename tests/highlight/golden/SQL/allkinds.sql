-- Monthly totals per customer (Sybase dialect)
/* A comment that
   runs over lines */
create procedure monthly_totals @year int, @month int
as
begin
    declare @total numeric(12, 2)
    select @total = sum(o.amount)
      from orders o
     where datepart(yy, o.placed) = @year
       and o.status <> 'cancelled'
       and o.note not like 'it''s a test%'
    if @total >= 1000.50 print "large ""quoted"" total"
    update stats set hits = hits + 1, last_run = getdate() where id = 2-1
    select a#b, tmp$x, #temp, $money from t1 where x != 3 || y <= 4
    insert into log values ('a note that
continues here', 7)
end
go
