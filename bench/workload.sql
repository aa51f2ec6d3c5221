-- The benchmark workload: one table of typed order rows. The number of rows
-- comes from the temporary table params(n), created by the caller in the
-- same sqlite3 session.
CREATE TABLE orders (
  Id         INTEGER PRIMARY KEY,
  Customer   VARCHAR(40),
  City       VARCHAR(30),
  Qty        INTEGER,
  Price      REAL,
  Amount     CURRENCY,
  OrderDate  DATE,
  Paid       BOOLEAN
);
CREATE TEMP TABLE names (k INTEGER PRIMARY KEY, v TEXT);
INSERT INTO names (v) VALUES ('Zoë Müller'), ('José García'), ('Søren O''Brien'), ('Renée Lefèvre'),
  ('Mark Smith'), ('Olivia Rossi'), ('Jürgen Åberg'), ('Chloé Dubois'), ('Liam Byrne'), ('Mia "Mimi" Costa');
CREATE TEMP TABLE cities (k INTEGER PRIMARY KEY, v TEXT);
INSERT INTO cities (v) VALUES ('München'), ('Zürich'), ('São Paulo'), ('New York, NY'), ('Lyon'), ('Oslo'),
  ('Kraków');
BEGIN;
INSERT INTO orders
WITH RECURSIVE seq(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM seq WHERE i < (SELECT n FROM params))
SELECT i,
       (SELECT v FROM names WHERE k = 1 + (i * 7) % 10),
       (SELECT v FROM cities WHERE k = 1 + (i * 3) % 7),
       1 + i % 20,
       round(1 + ((i * 37) % 10000) / 100.0, 2),
       round((1 + i % 20) * (1 + ((i * 37) % 10000) / 100.0), 2),
       date('2020-01-01', '+' || (i % 1500) || ' days'),
       (i % 3 <> 0)
FROM seq;
COMMIT;
