-- Findings of the field checks and of the inventory QA run.

-- One row per finding of a field check. A finding is identified by its location and field;
-- keys a level does not have hold "NA", and locations of Description Edit Mode carry month
-- and year 0. The store always searches before it adds, so the unique index only guards
-- what the program already keeps.
CREATE TABLE QC (
    UserID    TEXT COLLATE NOCASE,  -- the operator's VESK company number
    Month     INTEGER,
    Year      INTEGER,
    Level     TEXT COLLATE NOCASE,  -- "STRUCTURE", "EQUIPMENT", ...
    CmplxID   TEXT COLLATE NOCASE,
    StructID  TEXT COLLATE NOCASE,
    EquipType TEXT COLLATE NOCASE,
    EquipID   TEXT COLLATE NOCASE,
    FieldID   TEXT COLLATE NOCASE,  -- display name of the checked field
    "Desc"    TEXT,                 -- the finding's message
    Comments  TEXT,                 -- the user's comment, "" when none
    EditMode  TEXT                  -- "DESC" or "ACTV", the mode that created the row
);
CREATE UNIQUE INDEX QC_Finding ON QC (UserID, Month, Year, CmplxID, StructID, Level, EquipType, EquipID, FieldID);

-- Structure number and equipment ID pairs, made once when an older file is first opened to
-- clean up its findings. A file that has this table counts as upgraded, so the template
-- carries it, empty.
CREATE TABLE QC_XREF (
    StructID TEXT COLLATE NOCASE,
    EquipID  TEXT COLLATE NOCASE
);
CREATE INDEX StructID ON QC_XREF (StructID);
CREATE INDEX EquipID ON QC_XREF (EquipID);

-- Findings of the last inventory QA run and its summary row; each run empties it first.
CREATE TABLE QCInventory (
    UserID    TEXT COLLATE NOCASE,
    Month     INTEGER,   -- 99 on operator rows and the summary row
    Year      INTEGER,   -- 9999 on operator rows and the summary row
    CmplxID   TEXT COLLATE NOCASE,
    StructID  TEXT COLLATE NOCASE,
    Level     TEXT,      -- "USER", "STRUCTURE", "EQUIPMENT", "ZSUMMARY"
    EquipType TEXT,
    EquipID   TEXT COLLATE NOCASE,
    FieldID   TEXT,
    TimeStamp TEXT,
    FieldDesc TEXT,
    "Desc"    TEXT
);
