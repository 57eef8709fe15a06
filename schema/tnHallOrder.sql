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

CREATE INDEX 웨이팅_cPhoneT ON 웨이팅 (cPhoneT);
CREATE INDEX 웨이팅_방문일 ON 웨이팅 (방문일);
