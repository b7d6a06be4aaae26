-- Make and model lookups of the pneumatic devices. They grow with every new make and model
-- the user types on the pump and controller screens; a new database starts with none.

-- Pneumatic pumps: one row per known make and model.
CREATE TABLE listPNE (
    Mfr   TEXT COLLATE NOCASE,
    Model TEXT COLLATE NOCASE
);

-- Pneumatic controllers: one row per known service type, make and model.
CREATE TABLE listPRE (
    ServiceType TEXT COLLATE NOCASE,  -- "PC", "LC", "FC" or "Other"
    Mfr         TEXT COLLATE NOCASE,
    Model       TEXT COLLATE NOCASE
);
