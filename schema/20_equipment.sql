-- The description (ED_<T>) and monthly (EA_<T>) tables of the sixteen equipment types.
-- ED_<T> shares ED_ID_AK one to one with ED_EQUIP_DESC, EA_<T> shares EA_ID_AK one to one
-- with EA_EQUIP_ACTV; both rows are born holding only the key and go with their master row.
-- Fugitive components have a description only: there is no EA_FUG.
-- Codes are the short texts the screens store ("VL", "FR", "NONE", ...); Yes/No columns hold
-- -1 or 0. OTH_CTRL_* is the "other control device" group: device present, its description
-- and its removal efficiencies in percent.

-- Amine unit.
CREATE TABLE ED_AMI (
    ED_ID_AK            INTEGER PRIMARY KEY REFERENCES ED_EQUIP_DESC (ED_ID_AK) ON DELETE CASCADE,
    Sour_Pres           REAL,  -- unprocessed sour gas feed, psig
    Sour_Temp           REAL,  -- degrees F
    Flash_Pres          REAL,  -- flash tank, psig
    Flash_Temp          REAL,
    NUM                 REAL,  -- number of absorber trays
    Amine_Feed_Pres     REAL,  -- lean amine feed
    Amine_Feed_Temp     REAL,
    Amine_Feed_FlowRate REAL,  -- gal/min
    Amine_Feed_AminePct REAL,  -- % by weight
    Amine_Feed_H2SPct   REAL,
    Amine_Feed_CO2Pct   REAL,
    Conc_NGH2S          REAL,  -- unprocessed natural gas composition, % by volume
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
    MODELINPUTS_FLG     BOOLEAN,  -- Yes/No: emissions given as model inputs
    AMINE_TYP           TEXT,
    FLASHTANK_FLG       BOOLEAN,  -- Yes/No
    Disposition         TEXT,     -- flash gas: "VL", "FL", "RS"
    EMIS_DEST           TEXT,     -- "VL", "FL", "VR", "FR", "RS"
    SENT_TO_ID          TEXT,     -- receiving vent or flare: "VEN"/"FLA" and its equipment ID
    CTRL_TECH           TEXT,     -- "NONE", "VR/C", "SR", "SRVC"
    OTH_CTRL_DEVICE     BOOLEAN,  -- Yes/No
    OTH_CTRL_DESC       TEXT,
    Emis_H2S            REAL,     -- quantities emitted when uncontrolled, %
    Emis_Methane        REAL,
    Emis_Ethane         REAL,
    Emis_C3HC           REAL,
    Emis_C4HC           REAL,
    Emis_C5HC           REAL,
    Emis_C6HC           REAL,
    Emis_C7HC           REAL,
    Emis_C8plus_HC      REAL
);
CREATE TABLE EA_AMI (
    EA_ID_AK        INTEGER PRIMARY KEY REFERENCES EA_EQUIP_ACTV (EA_ID_AK) ON DELETE CASCADE,
    OP_HR           REAL,
    TOT_GAS_THRUPUT REAL   -- MMscf
);

-- Boiler, heater or burner.
CREATE TABLE ED_BOI (
    ED_ID_AK               INTEGER PRIMARY KEY REFERENCES ED_EQUIP_DESC (ED_ID_AK) ON DELETE CASCADE,
    FUEL_TYP               TEXT,  -- "NG", "PG", "WG" (gas), "WO", "D" (oil)
    FUEL_H2S_CONTENT       REAL,  -- gas fuels
    FUEL_HEAT_VAL          REAL,
    MAX_RATED_FUEL_USE     REAL,
    FUEL_USE_RATE          REAL,
    FUEL_H2S_CONTENT_OIL   REAL,  -- oil fuels
    FUEL_HEAT_VAL_OIL      REAL,
    MAX_RATED_FUEL_USE_OIL REAL,
    HEAT_INPUT_RATE        REAL,
    MAX_RATED_HI_RATE      REAL,
    EMIS_CTRL              TEXT,  -- "N", "L", "F"
    EXH_OUT_HGT            REAL,
    EXH_OUT_INNER_DIAM     REAL,
    EXH_OUT_ANGLE          REAL,
    EXH_OUT_EXIT_VEL       REAL,
    EXH_OUT_EXIT_TEMP      REAL,
    OTH_CTRL_DEVICE        BOOLEAN,
    OTH_CTRL_DESC          TEXT,
    OTH_CTRL_EFFIC_CO      REAL,
    OTH_CTRL_EFFIC_NOX     REAL,
    OTH_CTRL_EFFIC_SOX     REAL,
    OTH_CTRL_EFFIC_PM10    REAL,
    OTH_CTRL_EFFIC_VOC     REAL
);
CREATE TABLE EA_BOI (
    EA_ID_AK          INTEGER PRIMARY KEY REFERENCES EA_EQUIP_ACTV (EA_ID_AK) ON DELETE CASCADE,
    OP_HR             REAL,
    TOT_FUEL_USE      REAL,  -- gas, Mscf
    FUEL_USE_RATE_OIL REAL,  -- oil, lb/hr
    TOT_FUEL_USE_OIL  REAL   -- oil, lb
);

-- Diesel or gasoline engine.
CREATE TABLE ED_DIE (
    ED_ID_AK            INTEGER PRIMARY KEY REFERENCES ED_EQUIP_DESC (ED_ID_AK) ON DELETE CASCADE,
    OP_HP               REAL,
    FUEL_USE_RATE       REAL,
    FUEL_TYP            TEXT,  -- "D", "G", "W"
    FUEL_SULFUR_CONTENT REAL,
    MAX_HP              REAL,
    FUEL_HEAT_VAL       REAL,
    MAX_RATED_FUEL_USE  REAL,
    EXH_OUT_HGT         REAL,
    EXH_OUT_INNER_DIAM  REAL,
    EXH_OUT_EXIT_VEL    REAL,
    EXH_OUT_EXIT_TEMP   REAL,
    EXH_OUT_ANGLE       REAL,
    OTH_CTRL_DEVICE     BOOLEAN,
    OTH_CTRL_DESC       TEXT,
    OTH_CTRL_EFFIC_CO   REAL,
    OTH_CTRL_EFFIC_NOX  REAL,
    OTH_CTRL_EFFIC_PM10 REAL,
    OTH_CTRL_EFFIC_SOX  REAL,
    OTH_CTRL_EFFIC_VOC  REAL
);
CREATE TABLE EA_DIE (
    EA_ID_AK     INTEGER PRIMARY KEY REFERENCES EA_EQUIP_ACTV (EA_ID_AK) ON DELETE CASCADE,
    OP_HR        REAL,
    TOT_FUEL_USE REAL
);

-- Combustion flare.
CREATE TABLE ED_FLA (
    ED_ID_AK             INTEGER PRIMARY KEY REFERENCES ED_EQUIP_DESC (ED_ID_AK) ON DELETE CASCADE,
    CONC_H2S             REAL,     -- flare gas H2S, ppmv
    FLA_EFFIC            REAL,     -- combustion efficiency, %
    FLA_SMOKE_FLG        TEXT,     -- smoking condition "N", "L", "M", "H"
    CTRL_FLA_PILOT_FLG   BOOLEAN,  -- Yes/No: continuous pilot
    PILOT_FUEL_FEED_RATE REAL,     -- Mscf/day
    STK_OUT_ELEV         REAL,
    STK_INNER_DIAM       REAL,
    STK_EXIT_VEL         REAL,
    STK_EXIT_TEMP        REAL,
    STK_ANGLE            REAL,
    OTH_CTRL_DEVICE      BOOLEAN,
    OTH_CTRL_DESC        TEXT,
    OTH_CTRL_EFFIC_CO    REAL,
    OTH_CTRL_EFFIC_NOX   REAL,
    OTH_CTRL_EFFIC_PM10  REAL,
    OTH_CTRL_EFFIC_SOX   REAL,
    OTH_CTRL_EFFIC_VOC   REAL
);
CREATE TABLE EA_FLA (
    EA_ID_AK                 INTEGER PRIMARY KEY REFERENCES EA_EQUIP_ACTV (EA_ID_AK) ON DELETE CASCADE,
    OP_HR                    REAL,
    VOL_FLARED               REAL,  -- Mscf, including upsets
    PILOT_INCLUDED_IN_VOLUME TEXT   -- the text "Yes" or "No"
);

-- Fugitive components of a structure: description only.
CREATE TABLE ED_FUG (
    ED_ID_AK                       INTEGER PRIMARY KEY REFERENCES ED_EQUIP_DESC (ED_ID_AK) ON DELETE CASCADE,
    STREAM_TYP                     TEXT,  -- "LO", "HO", "OG", "OW", "GA", "NG"
    FACIL_SIZE                     TEXT,  -- "S", "M", "L"
    WGT_PER_VOC                    REAL,
    EQUIP_ELEV                     REAL,
    COUNT_TYPE                     TEXT,  -- "Actual" or "Default"
    IS_LDAR_IN_PLACE               TEXT,  -- the text "Yes" or "No"
    NBR_MONTHS_BETWEEN_INSPECTIONS REAL,
    INSPECTION_METHOD              TEXT,
    VALVES_QTY                     REAL,  -- component counts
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
    OTH_CTRL_DEVICE                BOOLEAN,  -- always written Null
    OTH_CTRL_DESC                  TEXT,
    OTH_CTRL_EFFIC_CO              REAL,
    OTH_CTRL_EFFIC_NOX             REAL,
    OTH_CTRL_EFFIC_PM10            REAL,
    OTH_CTRL_EFFIC_SOX             REAL,
    OTH_CTRL_EFFIC_VOC             REAL
);

-- Glycol dehydrator.
CREATE TABLE ED_GLY (
    ED_ID_AK               INTEGER PRIMARY KEY REFERENCES ED_EQUIP_DESC (ED_ID_AK) ON DELETE CASCADE,
    CONDENSER_PRES         REAL,
    CONDENSER_TEMP         REAL,
    CTRL_TECH              TEXT,     -- "NONE", "VR/C"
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
    EMIS_DEST              TEXT,     -- "VL", "FL", "VR", "FR"
    Disposition            TEXT,     -- flash gas: "RS", "VL", "FL"
    OTH_CTRL_DESC          TEXT,
    OTH_CTRL_DEVICE        BOOLEAN,
    OTH_CTRL_EFFIC_CO      REAL,
    OTH_CTRL_EFFIC_NOX     REAL,
    OTH_CTRL_EFFIC_VOC     REAL,
    OTH_CTRL_EFFIC_PM10    REAL,
    OTH_CTRL_EFFIC_SOX     REAL,
    STRIPPING_GAS          TEXT,     -- "NO", "DG", "FG", "NI"
    STRIPPING_GAS_FLOWRATE REAL,
    FLASH_TANK_FLG         BOOLEAN,  -- Yes/No
    SENT_TO_ID             TEXT,
    WET_GAS_PRES           REAL,
    WET_GAS_TEMP           REAL
);
CREATE TABLE EA_GLY (
    EA_ID_AK        INTEGER PRIMARY KEY REFERENCES EA_EQUIP_ACTV (EA_ID_AK) ON DELETE CASCADE,
    TOT_GAS_THRUPUT REAL   -- MMscf
);

-- Drilling equipment.
CREATE TABLE ED_DRI (
    ED_ID_AK            INTEGER PRIMARY KEY REFERENCES ED_EQUIP_DESC (ED_ID_AK) ON DELETE CASCADE,
    EXH_OUT_HGT         REAL,
    EXH_OUT_INNER_DIAM  REAL,
    EXH_OUT_EXIT_VEL    REAL,
    EXH_OUT_EXIT_TEMP   REAL,
    EXH_OUT_ANGLE       REAL,
    OTH_CTRL_DEVICE     BOOLEAN,
    OTH_CTRL_DESC       TEXT,
    OTH_CTRL_EFFIC_CO   REAL,
    OTH_CTRL_EFFIC_NOX  REAL,
    OTH_CTRL_EFFIC_SOX  REAL,
    OTH_CTRL_EFFIC_PM10 REAL,
    OTH_CTRL_EFFIC_VOC  REAL
);
CREATE TABLE EA_DRI (
    EA_ID_AK           INTEGER PRIMARY KEY REFERENCES EA_EQUIP_ACTV (EA_ID_AK) ON DELETE CASCADE,
    OP_HR              REAL,
    DIESEL_USE         REAL,  -- gal
    GASOLINE_USE       REAL,  -- gal
    NG_USE             REAL,  -- Mscf
    DRILLING_EQUIPMENT TEXT   -- mobile platform drilling rig name
);

-- Loading operation.
CREATE TABLE ED_LOA (
    ED_ID_AK           INTEGER PRIMARY KEY REFERENCES ED_EQUIP_DESC (ED_ID_AK) ON DELETE CASCADE,
    EQUIP_ELEV         REAL,
    TANK_PAINT_COLOR   TEXT,     -- "AS", "AD", "GL", "GM", "RP", "WN"
    TANK_PAINT_COND    TEXT,     -- "G", "P"
    REID_VP            REAL,
    TANK_VAPWGT_PVOC   REAL,
    TANK_VOC_MOLEWGT   REAL,
    EMIS_DEST          TEXT,     -- "VL", "FL", "VR", "FR"
    SENT_TO_ID         TEXT,
    EXH_OUT_HGT        REAL,
    EXH_OUT_INNER_DIAM REAL,
    EXH_OUT_EXIT_VEL   REAL,
    EXH_OUT_EXIT_TEMP  REAL,
    EXH_OUT_ANGLE      REAL,
    FLA_FEED_RATE      REAL,
    FLA_COMBUST_TEMP   REAL,
    FLA_EFFIC          REAL,
    CTRL_TECH          TEXT,     -- "VR/C", "NONE"
    CONDENSER_TEMP     REAL,
    CONDENSER_PRES     REAL,
    OTH_CTRL_DEVICE    BOOLEAN,
    OTH_CTRL_DESC      TEXT,
    OTH_CTRL_EFFIC_VOC REAL
);
CREATE TABLE EA_LOA (
    EA_ID_AK           INTEGER PRIMARY KEY REFERENCES EA_EQUIP_ACTV (EA_ID_AK) ON DELETE CASCADE,
    VOL_LOADED         REAL,  -- bbl
    TANK_BULK_LIQ_TEMP REAL
);

-- Natural gas engine.
CREATE TABLE ED_NGE (
    ED_ID_AK            INTEGER PRIMARY KEY REFERENCES ED_EQUIP_DESC (ED_ID_AK) ON DELETE CASCADE,
    MFG                 TEXT,
    model               TEXT,
    MAX_HP              REAL,
    OP_HP               REAL,
    ENGINE_BURN_TYP     TEXT,     -- "L", "C", "R"
    ENGINE_STROKE_CYCLE TEXT,     -- "2", "4"
    FUEL_HEAT_VAL       REAL,
    FUEL_H2S_CONTENT    REAL,
    FUEL_USE_RATE       REAL,
    MAX_RATED_FUEL_USE  REAL,
    EXH_OUT_HGT         REAL,
    EXH_OUT_INNER_DIAM  REAL,
    EXH_OUT_EXIT_VEL    REAL,
    EXH_OUT_EXIT_TEMP   REAL,
    EXH_OUT_ANGLE       REAL,
    EMISSION_CONTROLS   TEXT,     -- the item's text
    OTH_CTRL_DEVICE     BOOLEAN,
    OTH_CTRL_DESC       TEXT,
    OTH_CTRL_EFFIC_SOX  REAL,
    OTH_CTRL_EFFIC_NOX  REAL,
    OTH_CTRL_EFFIC_CO   REAL,
    OTH_CTRL_EFFIC_VOC  REAL,
    OTH_CTRL_EFFIC_PM10 REAL
);
CREATE TABLE EA_NGE (
    EA_ID_AK     INTEGER PRIMARY KEY REFERENCES EA_EQUIP_ACTV (EA_ID_AK) ON DELETE CASCADE,
    OP_HR        REAL,
    TOT_FUEL_USE REAL   -- Mscf
);

-- Natural gas, diesel or dual-fuel turbine.
CREATE TABLE ED_NGT (
    ED_ID_AK                   INTEGER PRIMARY KEY REFERENCES ED_EQUIP_DESC (ED_ID_AK) ON DELETE CASCADE,
    EXH_OUT_ANGLE              REAL,
    EXH_OUT_EXIT_VEL           REAL,
    EXH_OUT_HGT                REAL,
    EXH_OUT_INNER_DIAM         REAL,
    EXH_OUT_EXIT_TEMP          REAL,
    EMISSION_CONTROLS          TEXT,     -- the item's text
    FUEL_H2S_CONTENT           REAL,
    FUEL_HEAT_VAL              REAL,
    MAX_HP                     REAL,
    MAX_RATED_FUEL_USE         REAL,
    MFG                        TEXT,
    model                      TEXT,
    OTH_CTRL_DESC              TEXT,
    OTH_CTRL_DEVICE            BOOLEAN,
    OTH_CTRL_EFFIC_CO          REAL,
    OTH_CTRL_EFFIC_NOX         REAL,
    OTH_CTRL_EFFIC_PM10        REAL,
    OTH_CTRL_EFFIC_SOX         REAL,
    OTH_CTRL_EFFIC_VOC         REAL,
    Purpose                    TEXT,     -- "EG", "PP", "OT"
    FUEL_USE_RATE              REAL,     -- natural gas side
    OP_HP                      REAL,
    OP_HP_DIESEL               REAL,     -- diesel side
    AVG_FUEL_USAGE_DIESEL      REAL,
    FUEL_SULFUR_CONTENT_DIESEL REAL,
    FUEL_HEAT_VAL_DIESEL       REAL,
    MAX_HP_DIESEL              REAL,
    MAX_RATED_FUEL_USE_DIESEL  REAL
);
CREATE TABLE EA_NGT (
    EA_ID_AK            INTEGER PRIMARY KEY REFERENCES EA_EQUIP_ACTV (EA_ID_AK) ON DELETE CASCADE,
    OP_HR               REAL,
    TOT_FUEL_USE        REAL,  -- natural gas, Mscf
    OP_HR_DIESEL        REAL,
    TOT_FUEL_USE_DIESEL REAL   -- gal
);

-- Storage tank.
CREATE TABLE ED_STO (
    ED_ID_AK                    INTEGER PRIMARY KEY REFERENCES ED_EQUIP_DESC (ED_ID_AK) ON DELETE CASCADE,
    PROD_TYP                    TEXT,     -- "CR", "CO"
    IS_EQUIPPED_WITH_FLASH_TANK TEXT,     -- the text "No" or "Yes"
    TANK_SHAPE                  TEXT,     -- "C", "R"
    TANK_ORIENTATION            TEXT,     -- "V", "H"
    TANK_SHELL_DIAM             REAL,
    TANK_SHELL_HGT              REAL,
    TANK_SHELL_LENGTH           REAL,
    TANK_SHELL_WIDTH1           REAL,
    TANK_SHELL_WIDTH2           REAL,
    FIXED_ROOF                  BOOLEAN,  -- Yes/No
    TANK_ROOF_TYP               TEXT,     -- "C", "D", "F", "P"
    TANK_ROOF_HGT               REAL,
    TANK_PAINT_COLOR            TEXT,
    TANK_PAINT_CND              TEXT,
    BREATH_VEN_PRES             REAL,
    BREATH_VEN_VAC              REAL,
    EMIS_DEST                   TEXT,     -- "VL", "FL", "VR", "FR"
    SENT_TO_ID                  TEXT,
    EXH_OUT_HGT                 REAL,
    EXH_OUT_INNER_DIAM          REAL,
    EXH_OUT_EXIT_VEL            REAL,
    EXH_OUT_EXIT_TEMP           REAL,
    EXH_OUT_ANGLE               REAL,
    FLA_FEED_RATE               REAL,
    FLA_COMBUST_TEMP            REAL,
    FLA_EFFIC                   REAL,
    CTRL_TECH                   TEXT,     -- "VR/C", "NONE"
    CONDENSER_PRES              REAL,
    CONDENSER_TEMP              REAL,
    OTH_CTRL_DEVICE             BOOLEAN,
    OTH_CTRL_DESC               TEXT,
    OTH_CTRL_EFFIC_VOC          REAL
);
CREATE TABLE EA_STO (
    EA_ID_AK           INTEGER PRIMARY KEY REFERENCES EA_EQUIP_ACTV (EA_ID_AK) ON DELETE CASCADE,
    THRUPUT            REAL,  -- bbl
    TANK_AVG_LIQ_HGT   REAL,
    TANK_BULK_LIQ_TEMP REAL,
    API_GRAV           REAL,
    REID_VP            REAL,
    TANK_VAPWGT_PVOC   REAL,
    TANK_VOC_MOLEWGT   REAL
);

-- Cold vent.
CREATE TABLE ED_VEN (
    ED_ID_AK           INTEGER PRIMARY KEY REFERENCES ED_EQUIP_DESC (ED_ID_AK) ON DELETE CASCADE,
    VENT_TYP           TEXT,     -- "H", "L"
    STK_OUT_ELEV       REAL,
    STK_INNER_DIAM     REAL,
    STK_EXIT_VEL       REAL,
    STK_EXIT_TEMP      REAL,
    STK_ANGLE          REAL,
    CTRL_TECH          TEXT,     -- "CND", "NONE"
    CONDENSER_TEMP     REAL,
    CONDENSER_PRES     REAL,
    OTH_CTRL_DEVICE    BOOLEAN,
    OTH_CTRL_DESC      TEXT,
    OTH_CTRL_EFFIC_VOC REAL
);
CREATE TABLE EA_VEN (
    EA_ID_AK     INTEGER PRIMARY KEY REFERENCES EA_EQUIP_ACTV (EA_ID_AK) ON DELETE CASCADE,
    OP_HR        REAL,
    VOL_VENTED   REAL,  -- Mscf, including upsets
    CONC_H2S     REAL,  -- ppmv
    CONC_VOC     REAL,  -- ppmv
    VOC_MOLE_WGT REAL
);

-- Losses from flashing.
CREATE TABLE ED_LOS (
    ED_ID_AK           INTEGER PRIMARY KEY REFERENCES ED_EQUIP_DESC (ED_ID_AK) ON DELETE CASCADE,
    API_SPGRAV         REAL,
    VESSEL_TYP         TEXT,  -- the vessel type's text
    EMIS_DEST          TEXT,  -- "VL", "FL", "VR", "FR", "RS"
    SENT_TO_ID         TEXT,
    EXH_OUT_HGT        REAL,
    EXH_OUT_INNER_DIAM REAL,
    EXH_OUT_EXIT_VEL   REAL,
    EXH_OUT_EXIT_TEMP  REAL,
    EXH_OUT_ANGLE      REAL
);
CREATE TABLE EA_LOS (
    EA_ID_AK    INTEGER PRIMARY KEY REFERENCES EA_EQUIP_ACTV (EA_ID_AK) ON DELETE CASCADE,
    US_OP_PRES  REAL,  -- upstream of the vessel
    US_OP_TEMP  REAL,
    DS_OP_PRES  REAL,  -- in the vessel
    DS_OP_TEMP  REAL,
    THRUPUT     REAL,  -- bbl
    SCF_PER_BBL REAL
);

-- Mud degassing.
CREATE TABLE ED_MUD (
    ED_ID_AK INTEGER PRIMARY KEY REFERENCES ED_EQUIP_DESC (ED_ID_AK) ON DELETE CASCADE,
    Mud_Typ  TEXT   -- type of drilling mud, as typed or chosen
);
CREATE TABLE EA_MUD (
    EA_ID_AK    INTEGER PRIMARY KEY REFERENCES EA_EQUIP_ACTV (EA_ID_AK) ON DELETE CASCADE,
    DAYS_PER_MO REAL
);

-- Pneumatic pump.
CREATE TABLE ED_PNE (
    ED_ID_AK           INTEGER PRIMARY KEY REFERENCES ED_EQUIP_DESC (ED_ID_AK) ON DELETE CASCADE,
    MFG                TEXT,
    model              TEXT,
    EMIS_DEST          TEXT,  -- "VL", "FL", "VR", "FR", "RS"
    SENT_TO_ID         TEXT,
    EXH_OUT_HGT        REAL,
    EXH_OUT_INNER_DIAM REAL,
    EXH_OUT_EXIT_VEL   REAL,
    EXH_OUT_EXIT_TEMP  REAL,
    EXH_OUT_ANGLE      REAL
);
CREATE TABLE EA_PNE (
    EA_ID_AK      INTEGER PRIMARY KEY REFERENCES EA_EQUIP_ACTV (EA_ID_AK) ON DELETE CASCADE,
    OP_HR         REAL,
    FUEL_USE_RATE REAL   -- SCF/hr
);

-- Pneumatic pressure/level controllers: a group of identical controllers.
CREATE TABLE ED_PRE (
    ED_ID_AK           INTEGER PRIMARY KEY REFERENCES ED_EQUIP_DESC (ED_ID_AK) ON DELETE CASCADE,
    SERVICE_TYP        TEXT,  -- "PC", "LC", "FC", "Other"
    MFG                TEXT,
    model              TEXT,
    QTY                REAL,  -- number of this make and model
    EQUIP_ELEV         REAL,
    BLEED_RATE         TEXT,  -- the item's text
    EXH_OUT_HGT        REAL,  -- kept but not shown
    EXH_OUT_INNER_DIAM REAL,
    EXH_OUT_EXIT_TEMP  REAL,
    EXH_OUT_EXIT_VEL   REAL,
    EXH_OUT_ANGLE      REAL,
    SENT_TO_ID         TEXT   -- kept but never written by the screen
);
CREATE TABLE EA_PRE (
    EA_ID_AK      INTEGER PRIMARY KEY REFERENCES EA_EQUIP_ACTV (EA_ID_AK) ON DELETE CASCADE,
    OP_HR         REAL,
    FUEL_USE_RATE REAL   -- SCF/hr
);
