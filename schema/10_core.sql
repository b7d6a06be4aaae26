-- The inventory, its operator, the structures and the equipment, with their monthly rows.
--
-- Conventions of every table in this file and the ones after it:
--   * a record key is an INTEGER PRIMARY KEY, so it is the rowid and the table's own order
--     is key order; keys are allocated as the table's largest key plus one;
--   * text columns are TEXT, measured values REAL, counters and list positions INTEGER;
--   * a Yes/No column is declared BOOLEAN and holds -1 (Yes) or 0 (No), or Null when nothing
--     was chosen; a date-time column is declared DATETIME and holds the text
--     'YYYY-MM-DD HH:MM:SS'. The declared types tell readers of the file (the description
--     workbook) which values are Booleans and dates; SQLite stores them as it would anyway;
--   * the IDs and codes that are searched or joined on compare without regard to letter case.
-- The program deletes parent rows only; the ON DELETE CASCADE relations remove the children.

-- The inventory itself: one row, added blank at the first opening of a new database. The
-- defaults keep a file whose registration was refused openable (each value must read as a
-- number when the database is opened).
CREATE TABLE SYS_CONFIG (
    sys_yr      INTEGER DEFAULT 0,   -- inventory year
    SYS_MAX_MO  INTEGER DEFAULT 0,   -- number of monthly surveys added so far (1 to 12)
    ERR_CHK_LVL INTEGER DEFAULT 0    -- check level
);

-- The registered operator company: one row, written by the registration dialog and the
-- operator panel.
CREATE TABLE CO_COMPANY (
    VESK_CO_NUM    TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,  -- VESK company number
    CO_NAME        TEXT,
    ADDR1          TEXT,
    ADDR2          TEXT,
    City           TEXT,
    State          TEXT,
    Zip            TEXT,
    Contact        TEXT,
    Phone          TEXT,   -- as the masked box shows it, e.g. "(___) ___ - ____ ext ____"
    Fax            TEXT,
    Email          TEXT,
    ProgramVersion TEXT
);

-- One row per structure (platform): location, water depth and sales-gas composition.
CREATE TABLE PD_PLATFORM_DESC (
    PD_ID_AK                 INTEGER PRIMARY KEY,
    VESK_CO_NUM              TEXT COLLATE NOCASE,  -- the operator
    CMPLX_ID_NUM             TEXT COLLATE NOCASE,  -- VESK complex ID
    STRUCT_NUM               TEXT COLLATE NOCASE,  -- VESK structure ID
    Area                     TEXT,
    Block                    TEXT,
    Name                     TEXT,
    LEASE_NUM                TEXT,
    LATITUDE                 REAL,
    LONGITUDE                REAL,
    DIST_TO_SHORE            REAL,
    WATER_DEPTH_FT           REAL,
    SalesGasH2SContent       REAL,   -- sales-gas composition, mole %
    SalesGasCO2Content       REAL,
    SalesGasO2Content        REAL,
    SalesGasN2Content        REAL,
    SalesGasC1Content        REAL,
    SalesGasC2Content        REAL,
    SalesGasC3Content        REAL,
    SalesGasiC4Content       REAL,
    SalesGasnC4Content       REAL,
    SalesGasiC5Content       REAL,
    SalesGasnC5Content       REAL,
    SalesGasC6Content        REAL,
    SalesGasC7Content        REAL,
    SalesGasC8PlusContent    REAL,
    SALES_GAS_TOTAL          REAL,
    MINOR_SOURCE_EXEMPT      INTEGER,  -- list position: 0 "No", 1 "Yes"
    MINOR_SOURCE_EXEMPT_WHAT INTEGER,  -- list position, -1 when nothing is chosen
    PD_QC_DT                 DATETIME, -- last QC in Description Edit Mode
    status                   TEXT
);
-- A complex/structure pair names one structure.
CREATE UNIQUE INDEX PD_PLATFORM_DESC_Structure ON PD_PLATFORM_DESC (CMPLX_ID_NUM, STRUCT_NUM);

-- One row per structure and survey month: production, throughput, fuel use and status.
CREATE TABLE PA_PLATFORM_ACTV (
    SA_ID_AK         INTEGER PRIMARY KEY,
    PD_ID_AK         INTEGER REFERENCES PD_PLATFORM_DESC (PD_ID_AK) ON DELETE CASCADE,
    PA_MO            INTEGER,  -- month 1 to 12
    PA_YR            INTEGER,
    STATUS           TEXT,     -- "A" active, "I" no emissions to report; Null counts as active
    PROD_OIL         REAL,
    PROD_NG          REAL,
    THRU_OIL         REAL,
    THRU_NG          REAL,
    TOT_FUEL_USE_NG  REAL,
    TOT_FUEL_USE_GAS REAL,
    TOT_FUEL_USE_DIE REAL,
    COMNT_TXT        TEXT,
    PA_QC_DT         DATETIME  -- last QC in Activity Edit Mode
);
-- A structure has one row per month: a second is refused (error 3022). The index finds a
-- structure's month; its leading column also serves the cascade from the structure.
CREATE UNIQUE INDEX PA_PLATFORM_ACTV_Month ON PA_PLATFORM_ACTV (PD_ID_AK, PA_MO, PA_YR);

-- One row per piece of equipment: its structure, type code and equipment ID.
CREATE TABLE ED_EQUIP_DESC (
    ED_ID_AK          INTEGER PRIMARY KEY,
    PD_ID_AK          INTEGER REFERENCES PD_PLATFORM_DESC (PD_ID_AK) ON DELETE CASCADE,
    ED_EQUIP_TYP      TEXT COLLATE NOCASE,  -- "AMI" ... "PRE"
    ED_TULVE_EQUIP_ID TEXT COLLATE NOCASE,  -- equipment ID, up to 8 characters
    ED_QC_DT          DATETIME
);
-- An equipment ID is unique per structure and type: a duplicate is refused (error 3022).
-- Its leading column also serves the cascade from the structure.
CREATE UNIQUE INDEX ED_EQUIP_DESC_Equipment ON ED_EQUIP_DESC (PD_ID_AK, ED_EQUIP_TYP, ED_TULVE_EQUIP_ID);

-- One row per piece of equipment and survey month (fugitive components get theirs only for
-- months added after them, and no per-type row).
CREATE TABLE EA_EQUIP_ACTV (
    EA_ID_AK     INTEGER PRIMARY KEY,
    ED_ID_AK     INTEGER REFERENCES ED_EQUIP_DESC (ED_ID_AK) ON DELETE CASCADE,
    EA_EQUIP_TYP TEXT COLLATE NOCASE,
    EA_MO        INTEGER,
    EA_YR        INTEGER,
    EA_STATUS    TEXT,     -- "A", "I" or Null (active)
    EA_COMNT_TXT TEXT,
    EA_QC_DT     DATETIME  -- last QC of the month
);
-- A piece of equipment has one row per month: a second is refused (error 3022). The index
-- finds an equipment month; its leading column also serves the cascade from the equipment.
CREATE UNIQUE INDEX EA_EQUIP_ACTV_Month ON EA_EQUIP_ACTV (ED_ID_AK, EA_MO, EA_YR);
-- Finds every equipment row of one survey month.
CREATE INDEX EA_EQUIP_ACTV_Survey ON EA_EQUIP_ACTV (EA_MO, EA_YR);
