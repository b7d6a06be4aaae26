-- Holding tables of the structure import. Each H_<table> has exactly the columns of its live
-- table, with the same names, types, collations and order: the import copies the import file's
-- rows into them, renumbers their keys (negative while in progress), drops the rows of
-- structures not selected and appends the rest to the live tables. Their rows come from
-- another file, so no relation, index or constraint other than the key constrains them.
-- Outside an import their content has no meaning.
--
-- They are not written out here: make_template creates H_<table> for each live table named
-- below, in this order (the import's order), from the live table's own definition once every
-- schema file has run. A column added to a live table so appears in its holding table too.
CREATE TEMP TABLE HoldingTables (LiveTable TEXT NOT NULL);
INSERT INTO temp.HoldingTables (LiveTable) VALUES
    ('PD_PLATFORM_DESC'), ('PA_PLATFORM_ACTV'), ('ED_EQUIP_DESC'), ('EA_EQUIP_ACTV'),
    ('ED_AMI'), ('ED_BOI'), ('ED_DIE'), ('ED_FLA'), ('ED_GLY'), ('ED_DRI'), ('ED_LOA'), ('ED_LOS'),
    ('ED_MUD'), ('ED_NGE'), ('ED_NGT'), ('ED_PNE'), ('ED_PRE'), ('ED_STO'), ('ED_VEN'), ('ED_FUG'),
    ('EA_AMI'), ('EA_BOI'), ('EA_DIE'), ('EA_FLA'), ('EA_GLY'), ('EA_DRI'), ('EA_LOA'), ('EA_LOS'),
    ('EA_MUD'), ('EA_NGE'), ('EA_NGT'), ('EA_PNE'), ('EA_PRE'), ('EA_STO'), ('EA_VEN');
