-- Personnel of the year database: the columns the warehouse keeper list and the warehouse list read.
-- The register's other columns come with the payroll subsystem.
CREATE TABLE Personnel (
    P_Code     VARCHAR(6) NOT NULL,
    P_Name     NVARCHAR(100) NOT NULL,
    P_FName    NVARCHAR(50),
    -- Spelled as every reader of the table spells it.
    P_IsActice FLAG NOT NULL DEFAULT 1,
    CONSTRAINT PK_Personal PRIMARY KEY (P_Code)
);
CREATE UNIQUE INDEX IX_Personal ON Personnel (P_Name);
