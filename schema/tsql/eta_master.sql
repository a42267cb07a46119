-- ETA master database ETA_MASTERV8: the tax definitions Velkoran reads.
-- KRV_VEGASTKGRUP and KRV_VEGAMUHGRUP are created by the program itself.

-- Tax definitions. A service finds its additional tax through the row of its group with VERTANTIP 1 and VERTANSIRANO 1.
CREATE TABLE VERGITAN (
    VERTANID INT IDENTITY(1,1) NOT NULL PRIMARY KEY,
    VERTANKOD VARCHAR(20) NULL,
    VERTANGRPKOD VARCHAR(20) NOT NULL,
    VERTANTIP SMALLINT NOT NULL,
    VERTANSIRANO SMALLINT NOT NULL,
    VERTANADI VARCHAR(80) NULL,
    VERTANORAN FLOAT NULL
);

-- Lookups made by the transfer and the browsers.
CREATE INDEX IX_VERGITAN_VERTANGRPKOD ON VERGITAN (VERTANGRPKOD, VERTANTIP, VERTANSIRANO);
