-- Holding tables of the structure import. Each H_<table> has exactly the columns of its live
-- table, with the same names, types and order: the import copies the import file's rows into
-- them by column position, renumbers their keys (negative while in progress), drops the rows
-- of structures not selected and appends the rest to the live tables. Their rows come from
-- another file, so no relation constrains them. Outside an import their content has no
-- meaning.

CREATE TABLE H_PD_PLATFORM_DESC (
    PD_ID_AK                 INTEGER PRIMARY KEY,
    VESK_CO_NUM              TEXT COLLATE NOCASE,
    CMPLX_ID_NUM             TEXT COLLATE NOCASE,
    STRUCT_NUM               TEXT COLLATE NOCASE,
    Area                     TEXT,
    Block                    TEXT,
    Name                     TEXT,
    LEASE_NUM                TEXT,
    LATITUDE                 REAL,
    LONGITUDE                REAL,
    DIST_TO_SHORE            REAL,
    WATER_DEPTH_FT           REAL,
    SalesGasH2SContent       REAL,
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
    MINOR_SOURCE_EXEMPT      INTEGER,
    MINOR_SOURCE_EXEMPT_WHAT INTEGER,
    PD_QC_DT                 TEXT,
    status                   TEXT
);

CREATE TABLE H_PA_PLATFORM_ACTV (
    SA_ID_AK         INTEGER PRIMARY KEY,
    PD_ID_AK         INTEGER,
    PA_MO            INTEGER,
    PA_YR            INTEGER,
    STATUS           TEXT,
    PROD_OIL         REAL,
    PROD_NG          REAL,
    THRU_OIL         REAL,
    THRU_NG          REAL,
    TOT_FUEL_USE_NG  REAL,
    TOT_FUEL_USE_GAS REAL,
    TOT_FUEL_USE_DIE REAL,
    COMNT_TXT        TEXT,
    PA_QC_DT         TEXT
);

CREATE TABLE H_ED_EQUIP_DESC (
    ED_ID_AK          INTEGER PRIMARY KEY,
    PD_ID_AK          INTEGER,
    ED_EQUIP_TYP      TEXT COLLATE NOCASE,
    ED_TULVE_EQUIP_ID TEXT COLLATE NOCASE,
    ED_QC_DT          TEXT
);

CREATE TABLE H_EA_EQUIP_ACTV (
    EA_ID_AK     INTEGER PRIMARY KEY,
    ED_ID_AK     INTEGER,
    EA_EQUIP_TYP TEXT COLLATE NOCASE,
    EA_MO        INTEGER,
    EA_YR        INTEGER,
    EA_STATUS    TEXT,
    EA_COMNT_TXT TEXT,
    EA_QC_DT     TEXT
);

CREATE TABLE H_ED_AMI (
    ED_ID_AK            INTEGER PRIMARY KEY,
    Sour_Pres           REAL,
    Sour_Temp           REAL,
    Flash_Pres          REAL,
    Flash_Temp          REAL,
    NUM                 REAL,
    Amine_Feed_Pres     REAL,
    Amine_Feed_Temp     REAL,
    Amine_Feed_FlowRate REAL,
    Amine_Feed_AminePct REAL,
    Amine_Feed_H2SPct   REAL,
    Amine_Feed_CO2Pct   REAL,
    Conc_NGH2S          REAL,
    Conc_Methane        REAL,
    Conc_Ethane         REAL,
    Conc_C3HC           REAL,
    Conc_C4HC           REAL,
    Conc_C5HC           REAL,
    Conc_C6HC           REAL,
    Conc_C7HC           REAL,
    Conc_C8plus_HC      REAL,
    CONC_O2             REAL,
    CONC_CO2            REAL,
    CONC_N2             REAL,
    UNG_CONC_TOTAL      REAL,
    EXH_OUT_HGT         REAL,
    EXH_OUT_INNER_DIAM  REAL,
    EXH_OUT_EXIT_VEL    REAL,
    EXH_OUT_TEMP        REAL,
    EXH_OUT_ANGLE       REAL,
    FLA_FEED_RATE       REAL,
    FLA_COMBUST_TEMP    REAL,
    FLA_EFFIC           REAL,
    CONDENSER_TEMP      REAL,
    CONDENSER_PRES      REAL,
    SRU_RECOVERY_EFFIC  REAL,
    OTH_CTRL_EFFIC_SOX  REAL,
    OTH_CTRL_EFFIC_NOX  REAL,
    OTH_CTRL_EFFIC_CO   REAL,
    OTH_CTRL_EFFIC_VOC  REAL,
    OTH_CTRL_EFFIC_PM10 REAL,
    MODELINPUTS_FLG     INTEGER,
    AMINE_TYP           TEXT,
    FLASHTANK_FLG       INTEGER,
    Disposition         TEXT,
    EMIS_DEST           TEXT,
    SENT_TO_ID          TEXT,
    CTRL_TECH           TEXT,
    OTH_CTRL_DEVICE     INTEGER,
    OTH_CTRL_DESC       TEXT,
    Emis_H2S            REAL,
    Emis_Methane        REAL,
    Emis_Ethane         REAL,
    Emis_C3HC           REAL,
    Emis_C4HC           REAL,
    Emis_C5HC           REAL,
    Emis_C6HC           REAL,
    Emis_C7HC           REAL,
    Emis_C8plus_HC      REAL
);

CREATE TABLE H_ED_BOI (
    ED_ID_AK               INTEGER PRIMARY KEY,
    FUEL_TYP               TEXT,
    FUEL_H2S_CONTENT       REAL,
    FUEL_HEAT_VAL          REAL,
    MAX_RATED_FUEL_USE     REAL,
    FUEL_USE_RATE          REAL,
    FUEL_H2S_CONTENT_OIL   REAL,
    FUEL_HEAT_VAL_OIL      REAL,
    MAX_RATED_FUEL_USE_OIL REAL,
    HEAT_INPUT_RATE        REAL,
    MAX_RATED_HI_RATE      REAL,
    EMIS_CTRL              TEXT,
    EXH_OUT_HGT            REAL,
    EXH_OUT_INNER_DIAM     REAL,
    EXH_OUT_ANGLE          REAL,
    EXH_OUT_EXIT_VEL       REAL,
    EXH_OUT_EXIT_TEMP      REAL,
    OTH_CTRL_DEVICE        INTEGER,
    OTH_CTRL_DESC          TEXT,
    OTH_CTRL_EFFIC_CO      REAL,
    OTH_CTRL_EFFIC_NOX     REAL,
    OTH_CTRL_EFFIC_SOX     REAL,
    OTH_CTRL_EFFIC_PM10    REAL,
    OTH_CTRL_EFFIC_VOC     REAL
);

CREATE TABLE H_ED_DIE (
    ED_ID_AK            INTEGER PRIMARY KEY,
    OP_HP               REAL,
    FUEL_USE_RATE       REAL,
    FUEL_TYP            TEXT,
    FUEL_SULFUR_CONTENT REAL,
    MAX_HP              REAL,
    FUEL_HEAT_VAL       REAL,
    MAX_RATED_FUEL_USE  REAL,
    EXH_OUT_HGT         REAL,
    EXH_OUT_INNER_DIAM  REAL,
    EXH_OUT_EXIT_VEL    REAL,
    EXH_OUT_EXIT_TEMP   REAL,
    EXH_OUT_ANGLE       REAL,
    OTH_CTRL_DEVICE     INTEGER,
    OTH_CTRL_DESC       TEXT,
    OTH_CTRL_EFFIC_CO   REAL,
    OTH_CTRL_EFFIC_NOX  REAL,
    OTH_CTRL_EFFIC_PM10 REAL,
    OTH_CTRL_EFFIC_SOX  REAL,
    OTH_CTRL_EFFIC_VOC  REAL
);

CREATE TABLE H_ED_FLA (
    ED_ID_AK             INTEGER PRIMARY KEY,
    CONC_H2S             REAL,
    FLA_EFFIC            REAL,
    FLA_SMOKE_FLG        TEXT,
    CTRL_FLA_PILOT_FLG   INTEGER,
    PILOT_FUEL_FEED_RATE REAL,
    STK_OUT_ELEV         REAL,
    STK_INNER_DIAM       REAL,
    STK_EXIT_VEL         REAL,
    STK_EXIT_TEMP        REAL,
    STK_ANGLE            REAL,
    OTH_CTRL_DEVICE      INTEGER,
    OTH_CTRL_DESC        TEXT,
    OTH_CTRL_EFFIC_CO    REAL,
    OTH_CTRL_EFFIC_NOX   REAL,
    OTH_CTRL_EFFIC_PM10  REAL,
    OTH_CTRL_EFFIC_SOX   REAL,
    OTH_CTRL_EFFIC_VOC   REAL
);

CREATE TABLE H_ED_GLY (
    ED_ID_AK               INTEGER PRIMARY KEY,
    CONDENSER_PRES         REAL,
    CONDENSER_TEMP         REAL,
    CTRL_TECH              TEXT,
    EXH_OUT_ANGLE          REAL,
    EXH_OUT_EXIT_VEL       REAL,
    EXH_OUT_HGT            REAL,
    EXH_OUT_INNER_DIAM     REAL,
    EXH_OUT_EXIT_TEMP      REAL,
    FLA_COMBUST_TEMP       REAL,
    FLA_EFFIC              REAL,
    FLA_FEED_RATE          REAL,
    FLASH_TANK_PRES        REAL,
    FLASH_TANK_TEMP        REAL,
    EMIS_DEST              TEXT,
    Disposition            TEXT,
    OTH_CTRL_DESC          TEXT,
    OTH_CTRL_DEVICE        INTEGER,
    OTH_CTRL_EFFIC_CO      REAL,
    OTH_CTRL_EFFIC_NOX     REAL,
    OTH_CTRL_EFFIC_VOC     REAL,
    OTH_CTRL_EFFIC_PM10    REAL,
    OTH_CTRL_EFFIC_SOX     REAL,
    STRIPPING_GAS          TEXT,
    STRIPPING_GAS_FLOWRATE REAL,
    FLASH_TANK_FLG         INTEGER,
    SENT_TO_ID             TEXT,
    WET_GAS_PRES           REAL,
    WET_GAS_TEMP           REAL
);

CREATE TABLE H_ED_DRI (
    ED_ID_AK            INTEGER PRIMARY KEY,
    EXH_OUT_HGT         REAL,
    EXH_OUT_INNER_DIAM  REAL,
    EXH_OUT_EXIT_VEL    REAL,
    EXH_OUT_EXIT_TEMP   REAL,
    EXH_OUT_ANGLE       REAL,
    OTH_CTRL_DEVICE     INTEGER,
    OTH_CTRL_DESC       TEXT,
    OTH_CTRL_EFFIC_CO   REAL,
    OTH_CTRL_EFFIC_NOX  REAL,
    OTH_CTRL_EFFIC_SOX  REAL,
    OTH_CTRL_EFFIC_PM10 REAL,
    OTH_CTRL_EFFIC_VOC  REAL
);

CREATE TABLE H_ED_LOA (
    ED_ID_AK           INTEGER PRIMARY KEY,
    EQUIP_ELEV         REAL,
    TANK_PAINT_COLOR   TEXT,
    TANK_PAINT_COND    TEXT,
    REID_VP            REAL,
    TANK_VAPWGT_PVOC   REAL,
    TANK_VOC_MOLEWGT   REAL,
    EMIS_DEST          TEXT,
    SENT_TO_ID         TEXT,
    EXH_OUT_HGT        REAL,
    EXH_OUT_INNER_DIAM REAL,
    EXH_OUT_EXIT_VEL   REAL,
    EXH_OUT_EXIT_TEMP  REAL,
    EXH_OUT_ANGLE      REAL,
    FLA_FEED_RATE      REAL,
    FLA_COMBUST_TEMP   REAL,
    FLA_EFFIC          REAL,
    CTRL_TECH          TEXT,
    CONDENSER_TEMP     REAL,
    CONDENSER_PRES     REAL,
    OTH_CTRL_DEVICE    INTEGER,
    OTH_CTRL_DESC      TEXT,
    OTH_CTRL_EFFIC_VOC REAL
);

CREATE TABLE H_ED_LOS (
    ED_ID_AK           INTEGER PRIMARY KEY,
    API_SPGRAV         REAL,
    VESSEL_TYP         TEXT,
    EMIS_DEST          TEXT,
    SENT_TO_ID         TEXT,
    EXH_OUT_HGT        REAL,
    EXH_OUT_INNER_DIAM REAL,
    EXH_OUT_EXIT_VEL   REAL,
    EXH_OUT_EXIT_TEMP  REAL,
    EXH_OUT_ANGLE      REAL
);

CREATE TABLE H_ED_MUD (
    ED_ID_AK INTEGER PRIMARY KEY,
    Mud_Typ  TEXT
);

CREATE TABLE H_ED_NGE (
    ED_ID_AK            INTEGER PRIMARY KEY,
    MFG                 TEXT,
    model               TEXT,
    MAX_HP              REAL,
    OP_HP               REAL,
    ENGINE_BURN_TYP     TEXT,
    ENGINE_STROKE_CYCLE TEXT,
    FUEL_HEAT_VAL       REAL,
    FUEL_H2S_CONTENT    REAL,
    FUEL_USE_RATE       REAL,
    MAX_RATED_FUEL_USE  REAL,
    EXH_OUT_HGT         REAL,
    EXH_OUT_INNER_DIAM  REAL,
    EXH_OUT_EXIT_VEL    REAL,
    EXH_OUT_EXIT_TEMP   REAL,
    EXH_OUT_ANGLE       REAL,
    EMISSION_CONTROLS   TEXT,
    OTH_CTRL_DEVICE     INTEGER,
    OTH_CTRL_DESC       TEXT,
    OTH_CTRL_EFFIC_SOX  REAL,
    OTH_CTRL_EFFIC_NOX  REAL,
    OTH_CTRL_EFFIC_CO   REAL,
    OTH_CTRL_EFFIC_VOC  REAL,
    OTH_CTRL_EFFIC_PM10 REAL
);

CREATE TABLE H_ED_NGT (
    ED_ID_AK                   INTEGER PRIMARY KEY,
    EXH_OUT_ANGLE              REAL,
    EXH_OUT_EXIT_VEL           REAL,
    EXH_OUT_HGT                REAL,
    EXH_OUT_INNER_DIAM         REAL,
    EXH_OUT_EXIT_TEMP          REAL,
    EMISSION_CONTROLS          TEXT,
    FUEL_H2S_CONTENT           REAL,
    FUEL_HEAT_VAL              REAL,
    MAX_HP                     REAL,
    MAX_RATED_FUEL_USE         REAL,
    MFG                        TEXT,
    model                      TEXT,
    OTH_CTRL_DESC              TEXT,
    OTH_CTRL_DEVICE            INTEGER,
    OTH_CTRL_EFFIC_CO          REAL,
    OTH_CTRL_EFFIC_NOX         REAL,
    OTH_CTRL_EFFIC_PM10        REAL,
    OTH_CTRL_EFFIC_SOX         REAL,
    OTH_CTRL_EFFIC_VOC         REAL,
    Purpose                    TEXT,
    FUEL_USE_RATE              REAL,
    OP_HP                      REAL,
    OP_HP_DIESEL               REAL,
    AVG_FUEL_USAGE_DIESEL      REAL,
    FUEL_SULFUR_CONTENT_DIESEL REAL,
    FUEL_HEAT_VAL_DIESEL       REAL,
    MAX_HP_DIESEL              REAL,
    MAX_RATED_FUEL_USE_DIESEL  REAL
);

CREATE TABLE H_ED_PNE (
    ED_ID_AK           INTEGER PRIMARY KEY,
    MFG                TEXT,
    model              TEXT,
    EMIS_DEST          TEXT,
    SENT_TO_ID         TEXT,
    EXH_OUT_HGT        REAL,
    EXH_OUT_INNER_DIAM REAL,
    EXH_OUT_EXIT_VEL   REAL,
    EXH_OUT_EXIT_TEMP  REAL,
    EXH_OUT_ANGLE      REAL
);

CREATE TABLE H_ED_PRE (
    ED_ID_AK           INTEGER PRIMARY KEY,
    SERVICE_TYP        TEXT,
    MFG                TEXT,
    model              TEXT,
    QTY                REAL,
    EQUIP_ELEV         REAL,
    BLEED_RATE         TEXT,
    EXH_OUT_HGT        REAL,
    EXH_OUT_INNER_DIAM REAL,
    EXH_OUT_EXIT_TEMP  REAL,
    EXH_OUT_EXIT_VEL   REAL,
    EXH_OUT_ANGLE      REAL,
    SENT_TO_ID         TEXT
);

CREATE TABLE H_ED_STO (
    ED_ID_AK                    INTEGER PRIMARY KEY,
    PROD_TYP                    TEXT,
    IS_EQUIPPED_WITH_FLASH_TANK TEXT,
    TANK_SHAPE                  TEXT,
    TANK_ORIENTATION            TEXT,
    TANK_SHELL_DIAM             REAL,
    TANK_SHELL_HGT              REAL,
    TANK_SHELL_LENGTH           REAL,
    TANK_SHELL_WIDTH1           REAL,
    TANK_SHELL_WIDTH2           REAL,
    FIXED_ROOF                  INTEGER,
    TANK_ROOF_TYP               TEXT,
    TANK_ROOF_HGT               REAL,
    TANK_PAINT_COLOR            TEXT,
    TANK_PAINT_CND              TEXT,
    BREATH_VEN_PRES             REAL,
    BREATH_VEN_VAC              REAL,
    EMIS_DEST                   TEXT,
    SENT_TO_ID                  TEXT,
    EXH_OUT_HGT                 REAL,
    EXH_OUT_INNER_DIAM          REAL,
    EXH_OUT_EXIT_VEL            REAL,
    EXH_OUT_EXIT_TEMP           REAL,
    EXH_OUT_ANGLE               REAL,
    FLA_FEED_RATE               REAL,
    FLA_COMBUST_TEMP            REAL,
    FLA_EFFIC                   REAL,
    CTRL_TECH                   TEXT,
    CONDENSER_PRES              REAL,
    CONDENSER_TEMP              REAL,
    OTH_CTRL_DEVICE             INTEGER,
    OTH_CTRL_DESC               TEXT,
    OTH_CTRL_EFFIC_VOC          REAL
);

CREATE TABLE H_ED_VEN (
    ED_ID_AK           INTEGER PRIMARY KEY,
    VENT_TYP           TEXT,
    STK_OUT_ELEV       REAL,
    STK_INNER_DIAM     REAL,
    STK_EXIT_VEL       REAL,
    STK_EXIT_TEMP      REAL,
    STK_ANGLE          REAL,
    CTRL_TECH          TEXT,
    CONDENSER_TEMP     REAL,
    CONDENSER_PRES     REAL,
    OTH_CTRL_DEVICE    INTEGER,
    OTH_CTRL_DESC      TEXT,
    OTH_CTRL_EFFIC_VOC REAL
);

CREATE TABLE H_ED_FUG (
    ED_ID_AK                       INTEGER PRIMARY KEY,
    STREAM_TYP                     TEXT,
    FACIL_SIZE                     TEXT,
    WGT_PER_VOC                    REAL,
    EQUIP_ELEV                     REAL,
    COUNT_TYPE                     TEXT,
    IS_LDAR_IN_PLACE               TEXT,
    NBR_MONTHS_BETWEEN_INSPECTIONS REAL,
    INSPECTION_METHOD              TEXT,
    VALVES_QTY                     REAL,
    PUMP_SEALS_QTY                 REAL,
    Connectors_qty                 REAL,
    Flanges_qty                    REAL,
    Open_Ended_Lines_qty           REAL,
    CENTCOMPWET_SEALS_QTY          REAL,
    CENTCOMPDRY_SEALS_QTY          REAL,
    RECIPCOMP_SEALS_QTY            REAL,
    OTH_COMP_SEALS_QTY             REAL,
    Diaphragms_qty                 REAL,
    Drains_qty                     REAL,
    Dump_Arms_qty                  REAL,
    Hatches_qty                    REAL,
    Instruments_qty                REAL,
    Meters_qty                     REAL,
    PRES_RELIEF_VALVES_QTY         REAL,
    POLISHED_RODS_QTY              REAL,
    OTH_RELIEF_VALVES_QTY          REAL,
    OTH_CTRL_DEVICE                INTEGER,
    OTH_CTRL_DESC                  TEXT,
    OTH_CTRL_EFFIC_CO              REAL,
    OTH_CTRL_EFFIC_NOX             REAL,
    OTH_CTRL_EFFIC_PM10            REAL,
    OTH_CTRL_EFFIC_SOX             REAL,
    OTH_CTRL_EFFIC_VOC             REAL
);

CREATE TABLE H_EA_AMI (
    EA_ID_AK        INTEGER PRIMARY KEY,
    OP_HR           REAL,
    TOT_GAS_THRUPUT REAL
);

CREATE TABLE H_EA_BOI (
    EA_ID_AK          INTEGER PRIMARY KEY,
    OP_HR             REAL,
    TOT_FUEL_USE      REAL,
    FUEL_USE_RATE_OIL REAL,
    TOT_FUEL_USE_OIL  REAL
);

CREATE TABLE H_EA_DIE (
    EA_ID_AK     INTEGER PRIMARY KEY,
    OP_HR        REAL,
    TOT_FUEL_USE REAL
);

CREATE TABLE H_EA_FLA (
    EA_ID_AK                 INTEGER PRIMARY KEY,
    OP_HR                    REAL,
    VOL_FLARED               REAL,
    PILOT_INCLUDED_IN_VOLUME TEXT
);

CREATE TABLE H_EA_GLY (
    EA_ID_AK        INTEGER PRIMARY KEY,
    TOT_GAS_THRUPUT REAL
);

CREATE TABLE H_EA_DRI (
    EA_ID_AK           INTEGER PRIMARY KEY,
    OP_HR              REAL,
    DIESEL_USE         REAL,
    GASOLINE_USE       REAL,
    NG_USE             REAL,
    DRILLING_EQUIPMENT TEXT
);

CREATE TABLE H_EA_LOA (
    EA_ID_AK           INTEGER PRIMARY KEY,
    VOL_LOADED         REAL,
    TANK_BULK_LIQ_TEMP REAL
);

CREATE TABLE H_EA_LOS (
    EA_ID_AK    INTEGER PRIMARY KEY,
    US_OP_PRES  REAL,
    US_OP_TEMP  REAL,
    DS_OP_PRES  REAL,
    DS_OP_TEMP  REAL,
    THRUPUT     REAL,
    SCF_PER_BBL REAL
);

CREATE TABLE H_EA_MUD (
    EA_ID_AK    INTEGER PRIMARY KEY,
    DAYS_PER_MO REAL
);

CREATE TABLE H_EA_NGE (
    EA_ID_AK     INTEGER PRIMARY KEY,
    OP_HR        REAL,
    TOT_FUEL_USE REAL
);

CREATE TABLE H_EA_NGT (
    EA_ID_AK            INTEGER PRIMARY KEY,
    OP_HR               REAL,
    TOT_FUEL_USE        REAL,
    OP_HR_DIESEL        REAL,
    TOT_FUEL_USE_DIESEL REAL
);

CREATE TABLE H_EA_PNE (
    EA_ID_AK      INTEGER PRIMARY KEY,
    OP_HR         REAL,
    FUEL_USE_RATE REAL
);

CREATE TABLE H_EA_PRE (
    EA_ID_AK      INTEGER PRIMARY KEY,
    OP_HR         REAL,
    FUEL_USE_RATE REAL
);

CREATE TABLE H_EA_STO (
    EA_ID_AK           INTEGER PRIMARY KEY,
    THRUPUT            REAL,
    TANK_AVG_LIQ_HGT   REAL,
    TANK_BULK_LIQ_TEMP REAL,
    API_GRAV           REAL,
    REID_VP            REAL,
    TANK_VAPWGT_PVOC   REAL,
    TANK_VOC_MOLEWGT   REAL
);

CREATE TABLE H_EA_VEN (
    EA_ID_AK     INTEGER PRIMARY KEY,
    OP_HR        REAL,
    VOL_VENTED   REAL,
    CONC_H2S     REAL,
    CONC_VOC     REAL,
    VOC_MOLE_WGT REAL
);
