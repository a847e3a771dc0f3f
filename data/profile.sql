-- SPDX-License-Identifier: GPL-3.0-or-later
-- The one profile record the program starts with. Decimals as units/10000.0, like
-- the program binds them; cha_footstep is 12530000 / 70 steps.
BEGIN;
INSERT INTO "kztorvan:gbasic"
    (bsc_name, bsc_birthday, bsc_heigh, bsc_weight, bsc_pace, tgt_footstep, tgt_km, cha_footstep,
     use_weight, use_bfp, bsc_date_time, cha_count)
VALUES
    ('', '1970-05-05', 1700000/10000.0, 650000/10000.0, 70, 8000, 56000/10000.0, 1790000000/10000.0,
     1, 1, NULL, 1);
COMMIT;
