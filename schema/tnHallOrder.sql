-- The local history database "tnHallOrder.db": the build turns this file into the template
-- "tnHallOrder.0.db" next to the program, and each preparation of the statistics starts from a
-- fresh copy of that template.
PRAGMA user_version = 1;

-- One row per visit (a waiting entry that was called or admitted), with the member found by
-- phone. Dates are "yyyy-MM-dd" texts, so they compare, sort and take their minimum as dates.
CREATE TABLE 웨이팅 (
    NUM        TEXT,
    방문일     TEXT,
    cPhoneT    TEXT,
    cNum       INTEGER,
    cNameT     TEXT,
    cLevelT    TEXT,
    cSexT      TEXT,
    cAgeT      TEXT,
    cBirthdayT TEXT,
    cMemoT     TEXT,
    cKindT     TEXT,
    최초방문일 TEXT,
    총방문수   INTEGER
);

-- The statistics group the visits by phone and keep those of a period: with the day beside the
-- phone, the index alone answers that, in phone order and without a sort.
CREATE INDEX 웨이팅_cPhoneT ON 웨이팅 (cPhoneT, 방문일);
CREATE INDEX 웨이팅_방문일 ON 웨이팅 (방문일);

-- Reservations, take-outs and deliveries, in the form of 웨이팅. Nothing writes them: the template
-- brings them empty, and their statistics then find no visit. 금액 is the amount of one order,
-- 지역1 to 지역3 the three parts of the delivery area.
CREATE TABLE 예약 AS SELECT * FROM 웨이팅 WHERE 0;
CREATE TABLE 포장 AS SELECT * FROM 웨이팅 WHERE 0;
ALTER TABLE 포장 ADD COLUMN 금액 INTEGER;
CREATE TABLE 배달 AS SELECT * FROM 웨이팅 WHERE 0;
ALTER TABLE 배달 ADD COLUMN 금액 INTEGER;
ALTER TABLE 배달 ADD COLUMN 지역1 TEXT;
ALTER TABLE 배달 ADD COLUMN 지역2 TEXT;
ALTER TABLE 배달 ADD COLUMN 지역3 TEXT;

CREATE INDEX 예약_cPhoneT ON 예약 (cPhoneT, 방문일);
CREATE INDEX 예약_방문일 ON 예약 (방문일);
CREATE INDEX 포장_cPhoneT ON 포장 (cPhoneT, 방문일);
CREATE INDEX 포장_방문일 ON 포장 (방문일);
CREATE INDEX 배달_cPhoneT ON 배달 (cPhoneT, 방문일);
CREATE INDEX 배달_방문일 ON 배달 (방문일);
