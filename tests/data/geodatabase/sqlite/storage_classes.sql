-- Every storage class in an untyped column, with the edges of each.
create table every_class(v);
insert into every_class values
  (NULL),
  (0), (1), (-1), (9223372036854775807), (-9223372036854775808),
  (0.0), (0.1), (-2.5), (1e300), (4.9e-324), (1e-310), (3.141592653589793),
  (''), ('plain'), ('two' || char(10) || 'lines'), ('umlaut ä and 𝄞'), ('with' || char(0) || 'zero'),
  (x''), (x'00'), (x'00FF10'), (zeroblob(300));
create table wide(a integer, b real, c text, d blob, e numeric);
insert into wide values (1, 2, 3, 4, 5);
insert into wide values ('1', '2.5', 3.5, x'01', '6.0');
insert into wide values (NULL, NULL, NULL, NULL, 'not a number');
