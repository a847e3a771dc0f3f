-- SPDX-License-Identifier: GPL-3.0-or-later
-- The store: one SQLite file, kztorvan.nx1, in the program's folder or the
-- user's diary folder (app/store_location.h).
--
-- The four tables carry their names literally, the root table "kztorvan" (the
-- stations) and the three nested in it, so the program's SQL texts run unchanged.
-- The program never creates a table: the build makes the supplied store from this
-- file, stations.sql and profile.sql with the sqlite3 shell.
--
-- Declared types carry the kinds of the fields, and the program reads them back:
--   INTEGER   a whole number, stored as INTEGER.
--   DECIMAL   four fractional digits, stored as REAL holding units / 10000.0, the
--             nearest double; read back as the nearest 0.0001. Below 2^39 (about
--             5.5e11) every value reads back as written; an entered value whose
--             stored form would read back as another is refused at entry. REAL
--             keeps sum, avg and the comparisons numeric in SQL.
--             DECIMAL has numeric affinity, so a whole value (65.0) comes back as
--             INTEGER 65; both read as the same decimal.
--   DATE      TEXT 'YYYY-MM-DD': sorts in calendar order, min and max work on it,
--             and it reads as a date in the shell.
--   DATETIME  TEXT 'YYYY-MM-DD HH:MM:SS.SSS': the program's clock keeps whole
--             milliseconds, so the text holds the value exactly.
--   TIME      TEXT 'H:MM:SS.SSS', an elapsed time whose hours may pass 23 (the
--             run log's INPUT_TIME).
--   TEXT      TEXT.
-- An empty field is NULL; the aggregates skip it.
--
-- There is no id column: a table's own order is its rowid order.
--
-- Every connection sets journal_mode=DELETE and synchronous=EXTRA (one file at
-- rest, each commit durable across a power cut) and trusted_schema=OFF.
-- No password: a local SQLite file has no sessions to log into.
--
-- Safety of the data:
--   * Every post is one transaction (BEGIN IMMEDIATE .. COMMIT) and every update
--     statement commits on its own; a record is either whole in the file or not
--     there. A re-registration runs three update statements, so a crash between
--     them leaves the new steps with the old weight or body fat, each group still
--     consistent with its derived values.
--   * application_id 0x484B4D43 ('HKMC', store/store_check.h) and user_version 1
--     (kStoreVersion there) are set below in the same transaction as the tables.
--     A store with a higher user_version comes from a later program: start-up
--     refuses it before anything reads it through the engine.
--   * At start-up, before anything is written, store/store_check.cpp opens the
--     file read-only and requires PRAGMA quick_check "ok" and our application id.
--     A missing, empty, damaged or foreign file fails start-up with a message
--     naming it and is never written, deleted or replaced. A rollback journal left
--     by a crash is first copied with the store into backup/, and then rolled back
--     (the engine's own recovery) only when store/journal_check.cpp finds it
--     written for this very file; any other journal is moved aside unused.
--   * Then store/store_backup.cpp writes backup/kztorvan-YYYYMMDD.nx1 beside the
--     store: its pages copied into a temporary name, fsynced, renamed over
--     that day's copy, the folder fsynced. The 7 newest copies not dated after
--     today are kept, a copy dated later until 7 of those hold more runs; no
--     other file there is touched. A failed backup shows the error box and
--     start-up goes on: the store itself passed its check.

BEGIN;

PRAGMA application_id = 0x484B4D43; -- 'HKMC'
PRAGMA user_version = 1;

CREATE TABLE "kztorvan" (
    stn_number      INTEGER,
    stn_name        TEXT,
    stn_read        TEXT,
    distance        DECIMAL,
    during_distance DECIMAL,
    prefecture      TEXT,
    stn_address     TEXT,
    company_name    TEXT,
    line_name       TEXT
);

CREATE TABLE "kztorvan:kzrecord" (
    cha_count     INTEGER,
    rcd_date      DATE,
    rcd_dateInt   INTEGER,
    rcd_youbi     TEXT,
    rcd_ym        TEXT,
    rcd_footstep  INTEGER,
    tgt_footstep  INTEGER,
    footstep_rate DECIMAL,
    rcd_pace      INTEGER,
    rcd_km        DECIMAL,
    rcd_heigh     DECIMAL,
    rcd_weight    DECIMAL,
    bmi           DECIMAL,
    bfp           DECIMAL,
    rcd_age       INTEGER,
    diary         TEXT,
    rcd_date_time DATETIME
);
-- One record per day: a second record for a day key is refused at its post.
CREATE UNIQUE INDEX "kzrecord_dateInt" ON "kztorvan:kzrecord" (rcd_dateInt);
CREATE INDEX "kzrecord_date" ON "kztorvan:kzrecord" (rcd_date);
CREATE INDEX "kzrecord_cha_count" ON "kztorvan:kzrecord" (cha_count);
-- The best and worst days are listed after every registration; without these the
-- whole history would be sorted twice each time.
CREATE INDEX "kzrecord_most_steps" ON "kztorvan:kzrecord" (rcd_footstep DESC, rcd_date);
CREATE INDEX "kzrecord_fewest_steps" ON "kztorvan:kzrecord" (rcd_footstep, rcd_date);

CREATE TABLE "kztorvan:gbasic" (
    bsc_name      TEXT,
    bsc_birthday  DATE,
    bsc_heigh     DECIMAL,
    bsc_weight    DECIMAL,
    bsc_pace      INTEGER,
    tgt_footstep  INTEGER,
    tgt_km        DECIMAL,
    cha_footstep  DECIMAL,
    use_weight    INTEGER,
    use_bfp       INTEGER,
    bsc_date_time DATETIME,
    cha_count     INTEGER
);

CREATE TABLE "kztorvan:gcount" (
    START_DATE_TIME DATETIME,
    END_DATE_TIME   DATETIME,
    INPUT_TIME      TIME
);

COMMIT;
