CREATE FUNCTION linegross(qty double precision, price bigint) RETURNS bigint
    LANGUAGE sql IMMUTABLE
    AS $$
    SELECT CASE WHEN qty IS NULL OR price IS NULL THEN 0
           ELSE (div(round(qty::numeric, 3) * 1000 * price, 10000000) * 10000)::BIGINT END$$
-- next statement
CREATE FUNCTION pdate(value text) RETURNS text
    LANGUAGE plpgsql IMMUTABLE STRICT
    AS $_$
DECLARE
    t TEXT := btrim(value, ' ' || chr(9) || chr(10) || chr(13));
    g DATE;
    k INTEGER;
    y INTEGER;
    n INTEGER;
    m INTEGER;
BEGIN
    IF t = '' THEN
        RETURN NULL;
    END IF;
    IF t !~ '^[0-9]{4}-[0-9]{2}-[0-9]{2}([ T][0-9]{2}:[0-9]{2}(:[0-9]{2}([.][0-9]{1,9})?)?)?$' THEN
        RAISE EXCEPTION 'PDate: % is not a date-time yyyy-mm-dd hh:mm:ss', quote_literal(value);
    END IF;
    BEGIN
        g := make_date(substr(t, 1, 4)::INTEGER, substr(t, 6, 2)::INTEGER, substr(t, 9, 2)::INTEGER);
    EXCEPTION WHEN others THEN
        RAISE EXCEPTION 'PDate: % is not a date-time yyyy-mm-dd hh:mm:ss', quote_literal(value);
    END;
    k := (g - DATE '0001-01-01') + 1 - 226895;
    IF k < 0 THEN
        RETURN NULL;
    END IF;
    y := k * 33 / 12053 + 1;
    WHILE 365 * y + (8 * y + 29) / 33 <= k LOOP
        y := y + 1;
    END LOOP;
    WHILE 365 * (y - 1) + (8 * (y - 1) + 29) / 33 > k LOOP
        y := y - 1;
    END LOOP;
    n := k - (365 * (y - 1) + (8 * (y - 1) + 29) / 33) + 1;
    IF n <= 186 THEN
        m := (n - 1) / 31 + 1;
        n := n - (m - 1) * 31;
    ELSE
        m := (n - 187) / 30 + 7;
        n := n - 186 - (m - 7) * 30;
    END IF;
    RETURN lpad(y::TEXT, 4, '0') || '/' || lpad(m::TEXT, 2, '0') || '/' || lpad(n::TEXT, 2, '0');
END$_$
-- next statement
CREATE FUNCTION taraz_month2_heads() RETURNS trigger
    LANGUAGE plpgsql
    AS $$
BEGIN
    IF TG_OP = 'UPDATE' AND NOT (OLD.A_Num <> NEW.A_Num OR OLD.Fiexd <> NEW.Fiexd OR
        COALESCE(SUBSTR(OLD.User_Date, 1, 7), '') <> COALESCE(SUBSTR(NEW.User_Date, 1, 7), '')
        OR (OLD.User_Date IS NULL) <> (NEW.User_Date IS NULL)) THEN
        RETURN NULL;
    END IF;
    IF TG_OP IN ('DELETE', 'UPDATE') THEN
        INSERT INTO Taraz_Month2 (Acc_Code, YM, Fiexd, Bedeh, Bestan)
        SELECT L.Acc_Code, SUBSTR(OLD.User_Date, 1, 7), OLD.Fiexd, -SUM(L.BEDEH), -SUM(L.BESTAN) FROM Sanad2 L WHERE L.Num = OLD.A_Num AND OLD.User_Date IS NOT NULL GROUP BY L.Acc_Code
        ON CONFLICT (Acc_Code, YM, Fiexd) DO UPDATE SET Bedeh = Taraz_Month2.Bedeh + EXCLUDED.Bedeh, Bestan = Taraz_Month2.Bestan + EXCLUDED.Bestan;
    END IF;
    IF TG_OP IN ('INSERT', 'UPDATE') THEN
        INSERT INTO Taraz_Month2 (Acc_Code, YM, Fiexd, Bedeh, Bestan)
        SELECT L.Acc_Code, SUBSTR(NEW.User_Date, 1, 7), NEW.Fiexd, SUM(L.BEDEH), SUM(L.BESTAN) FROM Sanad2 L WHERE L.Num = NEW.A_Num AND NEW.User_Date IS NOT NULL GROUP BY L.Acc_Code
        ON CONFLICT (Acc_Code, YM, Fiexd) DO UPDATE SET Bedeh = Taraz_Month2.Bedeh + EXCLUDED.Bedeh, Bestan = Taraz_Month2.Bestan + EXCLUDED.Bestan;
    END IF;
    RETURN NULL;
END$$
-- next statement
CREATE FUNCTION taraz_month2_lines() RETURNS trigger
    LANGUAGE plpgsql
    AS $$
BEGIN
    IF TG_OP = 'UPDATE' AND NOT (OLD.Num <> NEW.Num OR OLD.Acc_Code <> NEW.Acc_Code OR OLD.BEDEH <> NEW.BEDEH OR OLD.BESTAN <> NEW.BESTAN) THEN
        RETURN NULL;
    END IF;
    IF TG_OP IN ('DELETE', 'UPDATE') THEN
        INSERT INTO Taraz_Month2 (Acc_Code, YM, Fiexd, Bedeh, Bestan)
        SELECT OLD.Acc_Code, SUBSTR(H.User_Date, 1, 7), H.Fiexd, -OLD.BEDEH, -OLD.BESTAN FROM HeadS2 H WHERE H.A_Num = OLD.Num AND H.User_Date IS NOT NULL
        ON CONFLICT (Acc_Code, YM, Fiexd) DO UPDATE SET Bedeh = Taraz_Month2.Bedeh + EXCLUDED.Bedeh, Bestan = Taraz_Month2.Bestan + EXCLUDED.Bestan;
    END IF;
    IF TG_OP IN ('INSERT', 'UPDATE') THEN
        INSERT INTO Taraz_Month2 (Acc_Code, YM, Fiexd, Bedeh, Bestan)
        SELECT NEW.Acc_Code, SUBSTR(H.User_Date, 1, 7), H.Fiexd, NEW.BEDEH, NEW.BESTAN FROM HeadS2 H WHERE H.A_Num = NEW.Num AND H.User_Date IS NOT NULL
        ON CONFLICT (Acc_Code, YM, Fiexd) DO UPDATE SET Bedeh = Taraz_Month2.Bedeh + EXCLUDED.Bedeh, Bestan = Taraz_Month2.Bestan + EXCLUDED.Bestan;
    END IF;
    RETURN NULL;
END$$
-- next statement
CREATE FUNCTION taraz_month_heads() RETURNS trigger
    LANGUAGE plpgsql
    AS $$
BEGIN
    IF TG_OP = 'UPDATE' AND NOT ((OLD.A_Num <> NEW.A_Num OR OLD.Fiexd <> NEW.Fiexd OR
        COALESCE(SUBSTR(OLD.User_Date, 1, 7), '') <> COALESCE(SUBSTR(NEW.User_Date, 1, 7), '')
        OR (OLD.User_Date IS NULL) <> (NEW.User_Date IS NULL)) OR (OLD.A_Num <> NEW.A_Num OR
        COALESCE(SUBSTR(OLD.User_FDate, 1, 7), '') <> COALESCE(SUBSTR(NEW.User_FDate, 1, 7), '')
        OR (OLD.User_FDate IS NULL) <> (NEW.User_FDate IS NULL)) OR (OLD.A_Num <> NEW.A_Num OR
        COALESCE(SUBSTR(OLD.User_Date, 1, 10), '') <> COALESCE(SUBSTR(NEW.User_Date, 1, 10), ''))) THEN
        RETURN NULL;
    END IF;
    IF TG_OP IN ('DELETE', 'UPDATE') THEN
        INSERT INTO Taraz_Month (Acc_Code, YM, Fiexd, Bedeh, Bestan)
        SELECT L.Acc_Code, SUBSTR(OLD.User_Date, 1, 7), OLD.Fiexd, -SUM(L.BEDEH), -SUM(L.BESTAN) FROM Sanad L WHERE L.Num = OLD.A_Num AND OLD.User_Date IS NOT NULL GROUP BY L.Acc_Code
        ON CONFLICT (Acc_Code, YM, Fiexd) DO UPDATE SET Bedeh = Taraz_Month.Bedeh + EXCLUDED.Bedeh, Bestan = Taraz_Month.Bestan + EXCLUDED.Bestan;
        IF TG_OP <> 'UPDATE' THEN
            INSERT INTO Taraz_SMonth (Acc_Code, SM, Bedeh, Bestan)
        SELECT L.Acc_Code, SUBSTR(OLD.User_FDate, 1, 7), -SUM(L.BEDEH), -SUM(L.BESTAN) FROM Sanad L WHERE L.Num = OLD.A_Num AND OLD.User_FDate IS NOT NULL GROUP BY L.Acc_Code
        ON CONFLICT (Acc_Code, SM) DO UPDATE SET Bedeh = Taraz_SMonth.Bedeh + EXCLUDED.Bedeh, Bestan = Taraz_SMonth.Bestan + EXCLUDED.Bestan;INSERT INTO Taraz_Day (Acc_Code, UDay, Bedeh, Bestan, LineCount)
        SELECT L.Acc_Code, COALESCE(SUBSTR(OLD.User_Date, 1, 10), ''), -SUM(L.BEDEH), -SUM(L.BESTAN), -COUNT(*) FROM Sanad L WHERE L.Num = OLD.A_Num GROUP BY L.Acc_Code
        ON CONFLICT (Acc_Code, UDay) DO UPDATE SET Bedeh = Taraz_Day.Bedeh + EXCLUDED.Bedeh, Bestan = Taraz_Day.Bestan + EXCLUDED.Bestan, LineCount = Taraz_Day.LineCount + EXCLUDED.LineCount;
        ELSE
            INSERT INTO Taraz_SMonth (Acc_Code, SM, Bedeh, Bestan)
        SELECT L.Acc_Code, SUBSTR(OLD.User_FDate, 1, 7), -SUM(L.BEDEH), -SUM(L.BESTAN) FROM Sanad L WHERE L.Num = OLD.A_Num AND OLD.User_FDate IS NOT NULL AND (OLD.A_Num <> NEW.A_Num OR
        COALESCE(SUBSTR(OLD.User_FDate, 1, 7), '') <> COALESCE(SUBSTR(NEW.User_FDate, 1, 7), '')
        OR (OLD.User_FDate IS NULL) <> (NEW.User_FDate IS NULL)) GROUP BY L.Acc_Code
        ON CONFLICT (Acc_Code, SM) DO UPDATE SET Bedeh = Taraz_SMonth.Bedeh + EXCLUDED.Bedeh, Bestan = Taraz_SMonth.Bestan + EXCLUDED.Bestan;INSERT INTO Taraz_Day (Acc_Code, UDay, Bedeh, Bestan, LineCount)
        SELECT L.Acc_Code, COALESCE(SUBSTR(OLD.User_Date, 1, 10), ''), -SUM(L.BEDEH), -SUM(L.BESTAN), -COUNT(*) FROM Sanad L WHERE L.Num = OLD.A_Num AND (OLD.A_Num <> NEW.A_Num OR
        COALESCE(SUBSTR(OLD.User_Date, 1, 10), '') <> COALESCE(SUBSTR(NEW.User_Date, 1, 10), '')) GROUP BY L.Acc_Code
        ON CONFLICT (Acc_Code, UDay) DO UPDATE SET Bedeh = Taraz_Day.Bedeh + EXCLUDED.Bedeh, Bestan = Taraz_Day.Bestan + EXCLUDED.Bestan, LineCount = Taraz_Day.LineCount + EXCLUDED.LineCount;
        END IF;
    END IF;
    IF TG_OP IN ('INSERT', 'UPDATE') THEN
        INSERT INTO Taraz_Month (Acc_Code, YM, Fiexd, Bedeh, Bestan)
        SELECT L.Acc_Code, SUBSTR(NEW.User_Date, 1, 7), NEW.Fiexd, SUM(L.BEDEH), SUM(L.BESTAN) FROM Sanad L WHERE L.Num = NEW.A_Num AND NEW.User_Date IS NOT NULL GROUP BY L.Acc_Code
        ON CONFLICT (Acc_Code, YM, Fiexd) DO UPDATE SET Bedeh = Taraz_Month.Bedeh + EXCLUDED.Bedeh, Bestan = Taraz_Month.Bestan + EXCLUDED.Bestan;
        IF TG_OP <> 'UPDATE' THEN
            INSERT INTO Taraz_SMonth (Acc_Code, SM, Bedeh, Bestan)
        SELECT L.Acc_Code, SUBSTR(NEW.User_FDate, 1, 7), SUM(L.BEDEH), SUM(L.BESTAN) FROM Sanad L WHERE L.Num = NEW.A_Num AND NEW.User_FDate IS NOT NULL GROUP BY L.Acc_Code
        ON CONFLICT (Acc_Code, SM) DO UPDATE SET Bedeh = Taraz_SMonth.Bedeh + EXCLUDED.Bedeh, Bestan = Taraz_SMonth.Bestan + EXCLUDED.Bestan;INSERT INTO Taraz_Day (Acc_Code, UDay, Bedeh, Bestan, LineCount)
        SELECT L.Acc_Code, COALESCE(SUBSTR(NEW.User_Date, 1, 10), ''), SUM(L.BEDEH), SUM(L.BESTAN), COUNT(*) FROM Sanad L WHERE L.Num = NEW.A_Num GROUP BY L.Acc_Code
        ON CONFLICT (Acc_Code, UDay) DO UPDATE SET Bedeh = Taraz_Day.Bedeh + EXCLUDED.Bedeh, Bestan = Taraz_Day.Bestan + EXCLUDED.Bestan, LineCount = Taraz_Day.LineCount + EXCLUDED.LineCount;
        ELSE
            INSERT INTO Taraz_SMonth (Acc_Code, SM, Bedeh, Bestan)
        SELECT L.Acc_Code, SUBSTR(NEW.User_FDate, 1, 7), SUM(L.BEDEH), SUM(L.BESTAN) FROM Sanad L WHERE L.Num = NEW.A_Num AND NEW.User_FDate IS NOT NULL AND (OLD.A_Num <> NEW.A_Num OR
        COALESCE(SUBSTR(OLD.User_FDate, 1, 7), '') <> COALESCE(SUBSTR(NEW.User_FDate, 1, 7), '')
        OR (OLD.User_FDate IS NULL) <> (NEW.User_FDate IS NULL)) GROUP BY L.Acc_Code
        ON CONFLICT (Acc_Code, SM) DO UPDATE SET Bedeh = Taraz_SMonth.Bedeh + EXCLUDED.Bedeh, Bestan = Taraz_SMonth.Bestan + EXCLUDED.Bestan;INSERT INTO Taraz_Day (Acc_Code, UDay, Bedeh, Bestan, LineCount)
        SELECT L.Acc_Code, COALESCE(SUBSTR(NEW.User_Date, 1, 10), ''), SUM(L.BEDEH), SUM(L.BESTAN), COUNT(*) FROM Sanad L WHERE L.Num = NEW.A_Num AND (OLD.A_Num <> NEW.A_Num OR
        COALESCE(SUBSTR(OLD.User_Date, 1, 10), '') <> COALESCE(SUBSTR(NEW.User_Date, 1, 10), '')) GROUP BY L.Acc_Code
        ON CONFLICT (Acc_Code, UDay) DO UPDATE SET Bedeh = Taraz_Day.Bedeh + EXCLUDED.Bedeh, Bestan = Taraz_Day.Bestan + EXCLUDED.Bestan, LineCount = Taraz_Day.LineCount + EXCLUDED.LineCount;
        END IF;
    END IF;
    RETURN NULL;
END$$
-- next statement
CREATE FUNCTION taraz_month_lines() RETURNS trigger
    LANGUAGE plpgsql
    AS $$
BEGIN
    IF TG_OP = 'UPDATE' AND NOT (OLD.Num <> NEW.Num OR OLD.Acc_Code <> NEW.Acc_Code OR OLD.BEDEH <> NEW.BEDEH OR OLD.BESTAN <> NEW.BESTAN) THEN
        RETURN NULL;
    END IF;
    IF TG_OP IN ('DELETE', 'UPDATE') THEN
        INSERT INTO Taraz_Month (Acc_Code, YM, Fiexd, Bedeh, Bestan)
        SELECT OLD.Acc_Code, SUBSTR(H.User_Date, 1, 7), H.Fiexd, -OLD.BEDEH, -OLD.BESTAN FROM HeadS H WHERE H.A_Num = OLD.Num AND H.User_Date IS NOT NULL
        ON CONFLICT (Acc_Code, YM, Fiexd) DO UPDATE SET Bedeh = Taraz_Month.Bedeh + EXCLUDED.Bedeh, Bestan = Taraz_Month.Bestan + EXCLUDED.Bestan;INSERT INTO Taraz_SMonth (Acc_Code, SM, Bedeh, Bestan)
        SELECT OLD.Acc_Code, SUBSTR(H.User_FDate, 1, 7), -OLD.BEDEH, -OLD.BESTAN FROM HeadS H WHERE H.A_Num = OLD.Num AND H.User_FDate IS NOT NULL
        ON CONFLICT (Acc_Code, SM) DO UPDATE SET Bedeh = Taraz_SMonth.Bedeh + EXCLUDED.Bedeh, Bestan = Taraz_SMonth.Bestan + EXCLUDED.Bestan;INSERT INTO Taraz_Day (Acc_Code, UDay, Bedeh, Bestan, LineCount)
        SELECT OLD.Acc_Code, COALESCE(SUBSTR(H.User_Date, 1, 10), ''), -OLD.BEDEH, -OLD.BESTAN, -1 FROM HeadS H WHERE H.A_Num = OLD.Num
        ON CONFLICT (Acc_Code, UDay) DO UPDATE SET Bedeh = Taraz_Day.Bedeh + EXCLUDED.Bedeh, Bestan = Taraz_Day.Bestan + EXCLUDED.Bestan, LineCount = Taraz_Day.LineCount + EXCLUDED.LineCount;
    END IF;
    IF TG_OP IN ('INSERT', 'UPDATE') THEN
        INSERT INTO Taraz_Month (Acc_Code, YM, Fiexd, Bedeh, Bestan)
        SELECT NEW.Acc_Code, SUBSTR(H.User_Date, 1, 7), H.Fiexd, NEW.BEDEH, NEW.BESTAN FROM HeadS H WHERE H.A_Num = NEW.Num AND H.User_Date IS NOT NULL
        ON CONFLICT (Acc_Code, YM, Fiexd) DO UPDATE SET Bedeh = Taraz_Month.Bedeh + EXCLUDED.Bedeh, Bestan = Taraz_Month.Bestan + EXCLUDED.Bestan;INSERT INTO Taraz_SMonth (Acc_Code, SM, Bedeh, Bestan)
        SELECT NEW.Acc_Code, SUBSTR(H.User_FDate, 1, 7), NEW.BEDEH, NEW.BESTAN FROM HeadS H WHERE H.A_Num = NEW.Num AND H.User_FDate IS NOT NULL
        ON CONFLICT (Acc_Code, SM) DO UPDATE SET Bedeh = Taraz_SMonth.Bedeh + EXCLUDED.Bedeh, Bestan = Taraz_SMonth.Bestan + EXCLUDED.Bestan;INSERT INTO Taraz_Day (Acc_Code, UDay, Bedeh, Bestan, LineCount)
        SELECT NEW.Acc_Code, COALESCE(SUBSTR(H.User_Date, 1, 10), ''), NEW.BEDEH, NEW.BESTAN, 1 FROM HeadS H WHERE H.A_Num = NEW.Num
        ON CONFLICT (Acc_Code, UDay) DO UPDATE SET Bedeh = Taraz_Day.Bedeh + EXCLUDED.Bedeh, Bestan = Taraz_Day.Bestan + EXCLUDED.Bestan, LineCount = Taraz_Day.LineCount + EXCLUDED.LineCount;
    END IF;
    RETURN NULL;
END$$
-- next statement
CREATE FUNCTION tmpd_fs_changed() RETURNS trigger
    LANGUAGE plpgsql
    AS $$
BEGIN
    IF TG_OP <> 'INSERT' THEN
        UPDATE TmpH_FS SET FS_Items = FS_Items WHERE FS_Id = OLD.D_FS_Id;
    END IF;
    IF TG_OP <> 'DELETE' THEN
        IF TG_OP = 'INSERT' OR OLD.D_FS_Id <> NEW.D_FS_Id THEN
            UPDATE TmpH_FS SET FS_Items = FS_Items WHERE FS_Id = NEW.D_FS_Id;
        END IF;
        RETURN NEW;
    END IF;
    RETURN OLD;
END$$
-- next statement
CREATE FUNCTION tmpd_fs_gross() RETURNS trigger
    LANGUAGE plpgsql
    AS $$
BEGIN
    NEW.Ks_SumPrice := LineGross(NEW.Ks_Qty, NEW.Ks_Price);
    RETURN NEW;
END$$
-- next statement
CREATE FUNCTION tmpdfactor_changed() RETURNS trigger
    LANGUAGE plpgsql
    AS $$
BEGIN
    IF TG_OP = 'DELETE' THEN
        DELETE FROM Tmp_Color WHERE Model_RowId IN (SELECT AutoId FROM Tmp_Model WHERE TmpDetail_RowId = OLD.RowID);
        DELETE FROM Tmp_Model WHERE TmpDetail_RowId = OLD.RowID;
        DELETE FROM Tmp_Exp WHERE TmpDetail_RowId = OLD.RowID;
        DELETE FROM Tmp_Serial WHERE TmpDetail_RowId = OLD.RowID;
        DELETE FROM TmpGhabzErsal WHERE TmpDetail_RowID = OLD.RowID;
        UPDATE TmpHFactor SET Items = Items WHERE Id = OLD.Id;
        RETURN OLD;
    END IF;
    IF TG_OP = 'UPDATE' AND OLD.Id <> NEW.Id THEN
        UPDATE TmpHFactor SET Items = Items WHERE Id = OLD.Id;
    END IF;
    UPDATE TmpHFactor SET Items = Items WHERE Id = NEW.Id;
    RETURN NEW;
END$$
-- next statement
CREATE FUNCTION tmpdfactor_gross() RETURNS trigger
    LANGUAGE plpgsql
    AS $$
BEGIN
    NEW.Sum_Price := LineGross(NEW.K_Qty1, NEW.Price);
    RETURN NEW;
END$$
-- next statement
CREATE FUNCTION tmph_fs_totals() RETURNS trigger
    LANGUAGE plpgsql
    AS $$
BEGIN
    SELECT COUNT(*), COALESCE(SUM(Ks_SumPrice), 0), COALESCE(SUM(Ks_Takhfif), 0),
           COALESCE(SUM(Ks_Tax + Ks_Duty), 0)
      INTO NEW.FS_Items, NEW.FS_SumPrice, NEW.FS_KTakhfif, NEW.Fs_Sum_Tax
      FROM TmpD_FS WHERE D_FS_Id = NEW.FS_Id;
    NEW.FS_TotPrice := NEW.FS_SumPrice - NEW.FS_KTakhfif - NEW.FS_Takhfif + NEW.Fs_Sum_Tax;
    RETURN NEW;
END$$
-- next statement
CREATE FUNCTION tmpheaderrows_changed() RETURNS trigger
    LANGUAGE plpgsql
    AS $$
BEGIN
    IF TG_OP <> 'INSERT' THEN
        UPDATE TmpHFactor SET Items = Items WHERE Id = OLD.H_Id;
    END IF;
    IF TG_OP <> 'DELETE' THEN
        IF TG_OP = 'INSERT' OR OLD.H_Id <> NEW.H_Id THEN
            UPDATE TmpHFactor SET Items = Items WHERE Id = NEW.H_Id;
        END IF;
        RETURN NEW;
    END IF;
    RETURN OLD;
END$$
-- next statement
CREATE FUNCTION tmphfactor_removed() RETURNS trigger
    LANGUAGE plpgsql
    AS $$
BEGIN
    DELETE FROM Tmp_Color WHERE TmpHeader_Id = OLD.Id;
    DELETE FROM Tmp_Model WHERE TmpHeader_id = OLD.Id;
    DELETE FROM Tmp_Exp WHERE TmpHeader_id = OLD.Id;
    DELETE FROM Tmp_Serial WHERE TmpHeader_id = OLD.Id;
    DELETE FROM TmpGhabzErsal WHERE TmpHeader_ID = OLD.Id;
    DELETE FROM TmpFOU WHERE H_Id = OLD.Id;
    DELETE FROM TmpFKarmozd WHERE H_Id = OLD.Id;
    RETURN OLD;
END$$
-- next statement
CREATE FUNCTION tmphfactor_totals() RETURNS trigger
    LANGUAGE plpgsql
    AS $$
BEGIN
    SELECT COUNT(*), COALESCE(SUM(Sum_Price), 0), COALESCE(SUM(Takhfif), 0), COALESCE(SUM(K_Profit), 0),
           COALESCE(SUM(K_Tax + K_Duty), 0)
      INTO NEW.Items, NEW.Sum_Price, NEW.Sum_Takhfif, NEW.Sum_Profit, NEW.Sum_Tax
      FROM TmpDFactor WHERE Id = NEW.Id AND K_Kind = 'F';
    SELECT COALESCE(SUM(CASE WHEN O.OU_Kind = 1 THEN T.OU_Price ELSE 0 END), 0),
           COALESCE(SUM(CASE WHEN O.OU_Kind = 0 THEN T.OU_Price ELSE 0 END), 0)
      INTO NEW.Sum_Afzayandeh, NEW.Sum_Kahandeh
      FROM TmpFOU T JOIN OU O ON O.OU_Id = T.OU_Id WHERE T.H_Id = NEW.Id;
    SELECT COALESCE(SUM(K_Price), 0) INTO NEW.Sum_Karmozd FROM TmpFKarmozd WHERE H_Id = NEW.Id;
    NEW.Tot_Takhfif := NEW.Sum_Takhfif + NEW.Un_Takhfif;
    NEW.Tot_Price := NEW.Sum_Price - NEW.Tot_Takhfif + NEW.Sum_Tax + NEW.Sum_Afzayandeh - NEW.Sum_Kahandeh;
    RETURN NEW;
END$$
-- next statement
CREATE TABLE accounting_code (
    acc_code text NOT NULL,
    acc_name text,
    acc_level integer NOT NULL,
    p_code text,
    has_child integer DEFAULT 0 NOT NULL,
    can_child integer DEFAULT 0 NOT NULL,
    acc_type integer,
    status text,
    bedeh bigint DEFAULT 0 NOT NULL,
    bestan bigint DEFAULT 0 NOT NULL,
    l_bedeh bigint DEFAULT 0 NOT NULL,
    l_bestan bigint DEFAULT 0 NOT NULL,
    desc_in_sanad text,
    readonly integer DEFAULT 0 NOT NULL,
    CONSTRAINT accounting_code_acc_level_check CHECK (((acc_level >= 1) AND (acc_level <= 4))),
    CONSTRAINT accounting_code_check CHECK ((((acc_level = 1) AND (p_code IS NULL)) OR ((acc_level > 1) AND (p_code IS NOT NULL))))
)
-- next statement
CREATE TABLE accounting_lvl (
    a_id bigint NOT NULL,
    acc_lvl integer NOT NULL,
    lvl_name text,
    lvl_len integer NOT NULL,
    parent_len integer NOT NULL,
    lvl_user bigint,
    tarik text,
    CONSTRAINT accounting_lvl_check CHECK ((lvl_len > parent_len))
)
-- next statement
ALTER TABLE accounting_lvl ALTER COLUMN a_id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME accounting_lvl_a_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
)
-- next statement
CREATE TABLE actionscript (
    ac_code integer NOT NULL,
    ac_name text,
    ac_p_code integer DEFAULT 0 NOT NULL,
    ac_visible integer DEFAULT 1 NOT NULL,
    ac_component integer
)
-- next statement
CREATE TABLE anbarexit_d (
    aed_id bigint NOT NULL,
    aed_hid bigint NOT NULL,
    id_fo bigint NOT NULL
)
-- next statement
ALTER TABLE anbarexit_d ALTER COLUMN aed_id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME anbarexit_d_aed_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
)
-- next statement
CREATE TABLE anbarid (
    a_code text NOT NULL,
    a_name text NOT NULL,
    ctrlmojodi integer DEFAULT 0 NOT NULL,
    m_pcode text
)
-- next statement
CREATE TABLE anbarpart (
    ap_id bigint NOT NULL,
    a_code text NOT NULL,
    ap_name text NOT NULL,
    ap_under bigint,
    ap_haschild integer DEFAULT 0 NOT NULL
)
-- next statement
ALTER TABLE anbarpart ALTER COLUMN ap_id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME anbarpart_ap_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
)
-- next statement
CREATE TABLE apk_appuser (
    au_ucode integer NOT NULL,
    au_hostkind text DEFAULT 'A'::text NOT NULL,
    au_bdate text,
    au_edate text,
    au_active integer DEFAULT 1 NOT NULL,
    au_mobile text,
    au_imecode text,
    au_actionkind text
)
-- next statement
CREATE TABLE autocode (
    r_id bigint NOT NULL,
    acc_bedeh text,
    acc_bestan text,
    acc_sandogh text,
    acc_asnaddaryafty text,
    acc_asnadpardakhty text,
    acc_hazine text,
    acc_daramad text,
    acc_hoghooghpardakti text,
    acc_hoghoghpersonnel text,
    acc_salaryinsurance text,
    acc_salarytax text,
    acc_salarymoreagent text,
    acc_karmozdpersonnel text,
    acccodelap text,
    tarazeeftetahi text,
    tarazeekhtetami text,
    acc_sarmayeh_avaliyeh text,
    acc_kh text,
    acc_bkh text,
    acc_kh_tkhafif text,
    acc_kh_hazine text,
    acc_fo text,
    acc_bfo text,
    acc_fo_takhfif text,
    acc_fo_hazine text,
    acc_mojodi_begin_year text,
    acc_fo_s_kala text,
    acc_kh_s_kala text,
    acc_bank_jary text,
    acc_bank_inflow text,
    acc_bank_hazineh text,
    acc_assets_arzesh text,
    acc_assets_zakhireh text,
    acc_assets_hazineh text,
    acc_inmanuf_mojodi text,
    acc_manuf_h text,
    acc_manuf_r text,
    acc_hazainehtovlid text,
    acc_wagepardakhti text,
    acc_aghsatbedeh text,
    acc_controlloyalcard text,
    acc_tcontrolloyalcard text,
    acc_gcreditcard text,
    acc_gdebitcard text,
    acc_controlcreditcard text,
    acc_tcontrolcreditcard text,
    acc_vampardakhtani text,
    acc_makharejevam text,
    acc_hazinehvan text,
    acc_boexhbes text,
    acc_boexhdaramad text,
    acc_cashier text,
    acc_cashiersubadd text
)
-- next statement
ALTER TABLE autocode ALTER COLUMN r_id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME autocode_r_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
)
-- next statement
CREATE TABLE autohesab (
    r_id bigint NOT NULL,
    acc_bimepardakhti text,
    acc_taxpardakhti text,
    acccode_sarmayeh text,
    acc_notdividesood text,
    acc_tarafe_h_kh text,
    acc_tarafe_h_fo text,
    acc_takh_kh_s text,
    acc_takh_fo_s text,
    acc_assetsactiondaramad text,
    acc_assetsactionhazine text,
    acc_bfo_t_kolly text,
    acc_bkh_t_kolly text,
    acc_takh_dvajh text,
    acc_takh_pvajh text,
    acc_zayeat_hazineh text,
    acc_hesabe_zayeat text,
    acc_kmasraf_hazineh text,
    acc_hesabe_masraf text,
    acc_kmafghod_hazineh text,
    acc_hesabe_mafghod text,
    acc_award_hazineh text,
    acc_hesabe_award text,
    acc_maliatbararzeshkh text,
    acc_maliatbararzeshfo text,
    acc_daramad_aghsat text,
    acc_hazineh_aghsat text,
    acc_tovlid_hazineh text,
    acc_cheqe_daryafty text,
    acc_cheqe_pardakhty text,
    acc_cheqe_bargashty text,
    acc_loyaltihazineh text,
    acc_giftcardhazineh text,
    acc_kh_kolly text,
    acc_bkh_kolly text,
    acc_kh_t_kolly text,
    acc_kh_h_kolly text,
    acc_fo_kolly text,
    acc_bfo_kolly text,
    acc_fo_t_kolly text,
    acc_fo_h_kolly text,
    acc_bahaytamamshodeh text
)
-- next statement
ALTER TABLE autohesab ALTER COLUMN r_id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME autohesab_r_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
)
-- next statement
CREATE TABLE bank (
    b_code text NOT NULL,
    b_name text NOT NULL,
    b_shobe text,
    b_jary text,
    b_acc_code text,
    b_bymojody bigint,
    b_l_balance bigint,
    b_tel text,
    b_fax text,
    b_add text,
    b_note text,
    b_nucard text,
    b_nuiban text,
    b_active integer DEFAULT 1 NOT NULL
)
-- next statement
CREATE TABLE bank_acc (
    acc_code text NOT NULL,
    b_code text NOT NULL,
    p_code text
)
-- next statement
CREATE TABLE bank_epayment (
    rowid bigint NOT NULL,
    b_code text,
    paylinkid text,
    paylinkname text,
    paylinkkind text,
    username text,
    pass text,
    bdesc text,
    active integer DEFAULT 1 NOT NULL
)
-- next statement
ALTER TABLE bank_epayment ALTER COLUMN rowid ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME bank_epayment_rowid_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
)
-- next statement
CREATE TABLE bank_terminal (
    b_code text NOT NULL,
    tid text NOT NULL,
    tkind integer DEFAULT 0 NOT NULL,
    tusername text,
    tpass text,
    tacceptornu text,
    tiinn text,
    CONSTRAINT bank_terminal_tkind_check CHECK ((tkind = ANY (ARRAY[0, 1])))
)
-- next statement
CREATE TABLE boagree (
    boag_id bigint NOT NULL,
    boag_num integer NOT NULL,
    exhid integer NOT NULL,
    exhcode integer NOT NULL,
    boothid integer,
    agazdate text NOT NULL,
    agtadate text NOT NULL,
    boagkind text NOT NULL,
    payperiodunit text DEFAULT 'M'::text NOT NULL,
    boag_accdaramad text,
    CONSTRAINT boagree_boagkind_check CHECK ((boagkind = ANY (ARRAY['F'::text, 'P'::text, 'B'::text]))),
    CONSTRAINT boagree_check CHECK ((agtadate >= agazdate)),
    CONSTRAINT boagree_payperiodunit_check CHECK ((payperiodunit = ANY (ARRAY['M'::text, 'D'::text])))
)
-- next statement
ALTER TABLE boagree ALTER COLUMN boag_id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME boagree_boag_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
)
-- next statement
CREATE TABLE bobooth (
    boothid bigint NOT NULL,
    boname text NOT NULL,
    bonu text
)
-- next statement
ALTER TABLE bobooth ALTER COLUMN boothid ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME bobooth_boothid_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
)
-- next statement
CREATE TABLE boexhibitors (
    exhrid bigint NOT NULL,
    exhcode integer NOT NULL,
    exhname text NOT NULL
)
-- next statement
ALTER TABLE boexhibitors ALTER COLUMN exhrid ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME boexhibitors_exhrid_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
)
-- next statement
CREATE TABLE bokala (
    bok_id bigint NOT NULL,
    exhid integer NOT NULL,
    boag_id integer NOT NULL,
    k_code text NOT NULL,
    k_sharekind text DEFAULT 'F'::text NOT NULL,
    k_share bigint DEFAULT 0 NOT NULL,
    CONSTRAINT bokala_k_sharekind_check CHECK ((k_sharekind = ANY (ARRAY['P'::text, 'F'::text])))
)
-- next statement
ALTER TABLE bokala ALTER COLUMN bok_id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME bokala_bok_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
)
-- next statement
CREATE TABLE c_havaleh (
    rowid bigint NOT NULL,
    mhavaleh_rowid bigint NOT NULL,
    id_havaleh bigint NOT NULL,
    havaleh_rowid bigint NOT NULL,
    a_code text NOT NULL,
    k_code text NOT NULL,
    m_code text NOT NULL,
    c_code text NOT NULL,
    qty double precision NOT NULL
)
-- next statement
CREATE TABLE c_resid (
    rowid bigint NOT NULL,
    mresid_rowid bigint NOT NULL,
    id_resid bigint NOT NULL,
    resid_rowid bigint NOT NULL,
    a_code text NOT NULL,
    k_code text NOT NULL,
    m_code text NOT NULL,
    c_code text NOT NULL,
    qty double precision NOT NULL
)
-- next statement
CREATE TABLE c_stocktaking (
    rowid bigint NOT NULL,
    st_id bigint NOT NULL,
    m_st_rowid bigint DEFAULT 0 NOT NULL,
    a_code text NOT NULL,
    k_code text NOT NULL,
    m_code text NOT NULL,
    c_code text NOT NULL,
    qty double precision DEFAULT 0 NOT NULL
)
-- next statement
ALTER TABLE c_stocktaking ALTER COLUMN rowid ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME c_stocktaking_rowid_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
)
-- next statement
CREATE TABLE cash (
    ch_id bigint NOT NULL,
    ch_code text NOT NULL,
    ch_name text NOT NULL,
    ch_place text,
    ch_pcname text NOT NULL,
    ch_ip text,
    defult_a_code text,
    defult_g_code text,
    p1_isactive integer DEFAULT 0 NOT NULL,
    p1_name text,
    p1_qty integer,
    p1_filename text,
    p2_isactive integer DEFAULT 0 NOT NULL,
    p2_name text,
    p2_qty integer,
    p2_filename text,
    display_isactive integer DEFAULT 0 NOT NULL,
    display_port text,
    moneybox_isactive integer DEFAULT 0 NOT NULL,
    moneybox_port text,
    balance_isactive integer DEFAULT 0 NOT NULL,
    balance_port text
)
-- next statement
ALTER TABLE cash ALTER COLUMN ch_id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME cash_ch_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
)
-- next statement
CREATE TABLE cash_p2p (
    chp2p_rid bigint NOT NULL,
    ch_code text NOT NULL,
    b_acccode text NOT NULL,
    p2p_kind text NOT NULL,
    p2p_portkind text NOT NULL,
    p2p_portid text NOT NULL,
    p2p_baudrate integer,
    p2p_isactive integer DEFAULT 1 NOT NULL
)
-- next statement
ALTER TABLE cash_p2p ALTER COLUMN chp2p_rid ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME cash_p2p_chp2p_rid_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
)
-- next statement
CREATE TABLE cashier (
    chr_id bigint NOT NULL,
    chr_code text NOT NULL,
    chr_name text NOT NULL,
    chr_famil text NOT NULL,
    chr_username text NOT NULL,
    chr_pass text NOT NULL,
    chr_groupid integer,
    chr_isactive integer DEFAULT 1 NOT NULL,
    chr_kind text DEFAULT 'P'::text NOT NULL,
    max_freeof_kala double precision DEFAULT 0 NOT NULL,
    chr_place text,
    chr_acccode text,
    chr_subaddacccode text
)
-- next statement
ALTER TABLE cashier ALTER COLUMN chr_id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME cashier_chr_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
)
-- next statement
CREATE TABLE cashiergroup (
    chrg_id bigint NOT NULL,
    chrg_name text NOT NULL,
    chrg_capability text NOT NULL,
    chrg_accessibility text NOT NULL,
    chrg_kind text DEFAULT 'P'::text NOT NULL
)
-- next statement
ALTER TABLE cashiergroup ALTER COLUMN chrg_id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME cashiergroup_chrg_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
)
-- next statement
CREATE TABLE cashierpeymant (
    chp_rid integer NOT NULL,
    psh_hid integer NOT NULL,
    ch_code text NOT NULL,
    chr_code text NOT NULL,
    paykind text NOT NULL,
    paydesc text NOT NULL,
    payvalue bigint NOT NULL,
    acccodetaraf text NOT NULL,
    pay_nusanad integer NOT NULL,
    pay_dnuinsanad integer NOT NULL,
    pay_anum integer NOT NULL,
    pay_linkid bigint NOT NULL,
    pay_date text NOT NULL,
    paytime text NOT NULL,
    CONSTRAINT cashierpeymant_paykind_check CHECK ((paykind = ANY (ARRAY['P'::text, 'D'::text]))),
    CONSTRAINT cashierpeymant_payvalue_check CHECK ((payvalue > 0))
)
-- next statement
CREATE TABLE cashsandogh (
    cs_rowid bigint NOT NULL,
    cs_acccode text NOT NULL,
    cs_alias text,
    cs_isactive integer DEFAULT 1 NOT NULL
)
-- next statement
ALTER TABLE cashsandogh ALTER COLUMN cs_rowid ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME cashsandogh_cs_rowid_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
)
-- next statement
CREATE TABLE cheqe (
    ch_autoid bigint NOT NULL,
    ch_chain bigint,
    ch_type integer NOT NULL,
    ch_status integer NOT NULL,
    ch_islaststatus integer DEFAULT 1 NOT NULL,
    fs_autoid bigint DEFAULT 0 NOT NULL,
    ps_autoid bigint DEFAULT 0 NOT NULL,
    vajh_id bigint,
    ch_no text,
    ch_date text,
    ch_shdate text,
    ch_price bigint NOT NULL,
    ch_desc text,
    ch_usercode text,
    ch_place text,
    ch_jary text,
    ch_sayad text,
    ch_city text,
    ch_ozname text,
    ch_ozcode text,
    ch_seacc text,
    ch_dtacc text,
    ch_p_accbank text,
    ch_canchangestatus integer DEFAULT 1 NOT NULL,
    csc_s_a_num bigint,
    ch_csc_note text,
    CONSTRAINT cheqe_ch_islaststatus_check CHECK ((ch_islaststatus = ANY (ARRAY[0, 1]))),
    CONSTRAINT cheqe_ch_price_check CHECK ((ch_price > 0))
)
-- next statement
ALTER TABLE cheqe ALTER COLUMN ch_autoid ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME cheqe_ch_autoid_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
)
-- next statement
CREATE TABLE cheqeblacklistjary (
    rowid bigint NOT NULL,
    jarycode text NOT NULL,
    ch_bankname text NOT NULL
)
-- next statement
ALTER TABLE cheqeblacklistjary ALTER COLUMN rowid ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME cheqeblacklistjary_rowid_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
)
-- next statement
CREATE TABLE cheqereturns (
    chr_rowid bigint NOT NULL,
    ch_autoid bigint NOT NULL,
    chr_place text DEFAULT 'C'::text NOT NULL,
    chr_status integer DEFAULT 0 NOT NULL,
    chr_changestatusdate text,
    chr_getmoneylinkid bigint DEFAULT 0 NOT NULL,
    chr_desc text,
    chr_cscid bigint
)
-- next statement
ALTER TABLE cheqereturns ALTER COLUMN chr_rowid ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME cheqereturns_chr_rowid_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
)
-- next statement
CREATE TABLE color (
    c_code text NOT NULL,
    c_name text NOT NULL,
    c_desc text
)
-- next statement
CREATE TABLE color_model_inventory (
    a_code text NOT NULL,
    k_code text NOT NULL,
    m_code text NOT NULL,
    c_code text NOT NULL,
    mojodi double precision DEFAULT 0 NOT NULL
)
-- next statement
CREATE TABLE d_bfo (
    rowid bigint NOT NULL,
    id_bfo bigint NOT NULL,
    k_kind text DEFAULT 'F'::text NOT NULL,
    a_code text NOT NULL,
    k_code text NOT NULL,
    k_qty1 double precision NOT NULL,
    k_qty2 double precision DEFAULT 0 NOT NULL,
    price_bfo bigint DEFAULT 0 NOT NULL,
    price_takhfif bigint DEFAULT 0 NOT NULL,
    sum_bfo bigint DEFAULT 0 NOT NULL,
    tax bigint DEFAULT 0 NOT NULL,
    duty bigint DEFAULT 0 NOT NULL,
    hazineh bigint DEFAULT 0 NOT NULL,
    ctrl_flag integer DEFAULT 0 NOT NULL,
    k_width double precision DEFAULT 0 NOT NULL,
    k_height double precision DEFAULT 0 NOT NULL,
    k_num double precision DEFAULT 0 NOT NULL,
    k_weight double precision DEFAULT 0 NOT NULL,
    unit_cost bigint DEFAULT 0 NOT NULL
)
-- next statement
CREATE TABLE d_bkh (
    rowid bigint NOT NULL,
    id_bkh bigint NOT NULL,
    k_kind text DEFAULT 'F'::text NOT NULL,
    a_code text NOT NULL,
    k_code text NOT NULL,
    k_qty1 double precision NOT NULL,
    k_qty2 double precision DEFAULT 0 NOT NULL,
    price_bkh bigint DEFAULT 0 NOT NULL,
    price_takhfif bigint DEFAULT 0 NOT NULL,
    sum_bkh bigint DEFAULT 0 NOT NULL,
    tax bigint DEFAULT 0 NOT NULL,
    duty bigint DEFAULT 0 NOT NULL,
    hazineh bigint DEFAULT 0 NOT NULL,
    ctrl_flag integer DEFAULT 0 NOT NULL,
    k_width double precision DEFAULT 0 NOT NULL,
    k_height double precision DEFAULT 0 NOT NULL,
    k_num double precision DEFAULT 0 NOT NULL,
    k_weight double precision DEFAULT 0 NOT NULL,
    unit_cost bigint DEFAULT 0 NOT NULL
)
-- next statement
CREATE TABLE d_cheqechap (
    cid bigint NOT NULL,
    w_invajh integer,
    t_invajh integer,
    l_invajh integer,
    fn_invajh text,
    fs_invajh integer,
    w_date integer,
    t_date integer,
    l_date integer,
    fn_date text,
    fs_date integer,
    w_price integer,
    t_price integer,
    l_price integer,
    fn_price text,
    fs_price integer,
    w_dprice integer,
    t_dprice integer,
    l_dprice integer,
    fn_dprice text,
    fs_dprice integer,
    w_ddate integer,
    t_ddate integer,
    l_ddate integer,
    fn_ddate text,
    fs_ddate integer
)
-- next statement
CREATE TABLE d_csc (
    d_cscid bigint NOT NULL,
    cscid bigint NOT NULL,
    ch_oldautoid bigint NOT NULL,
    ch_newautoid bigint NOT NULL,
    new_status integer NOT NULL,
    ch_dtacccode text,
    ch_csc_note text
)
-- next statement
ALTER TABLE d_csc ALTER COLUMN d_cscid ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME d_csc_d_cscid_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
)
-- next statement
CREATE TABLE d_dcheqe (
    h_dcheqeid bigint NOT NULL,
    rowid integer NOT NULL,
    serialform text NOT NULL,
    usestatuse integer DEFAULT 0 NOT NULL,
    laststatuse integer DEFAULT 0 NOT NULL,
    cheqelastautoid bigint
)
-- next statement
CREATE TABLE d_draft (
    rowid bigint NOT NULL,
    d_id bigint NOT NULL,
    a_code text NOT NULL,
    k_code text NOT NULL,
    k_qty1 double precision DEFAULT 0 NOT NULL,
    k_qty2 double precision DEFAULT 0 NOT NULL,
    r_unit1_2 double precision DEFAULT 0 NOT NULL,
    price bigint DEFAULT 0 NOT NULL,
    takhfif bigint DEFAULT 0 NOT NULL,
    hazineh bigint DEFAULT 0 NOT NULL,
    sum_price bigint DEFAULT 0 NOT NULL,
    tax bigint DEFAULT 0 NOT NULL,
    duty bigint DEFAULT 0 NOT NULL,
    k_width double precision DEFAULT 0 NOT NULL,
    k_height double precision DEFAULT 0 NOT NULL,
    k_num double precision DEFAULT 0 NOT NULL,
    k_weight double precision DEFAULT 0 NOT NULL,
    k_desc text
)
-- next statement
CREATE TABLE d_draft_ou (
    rowid bigint NOT NULL,
    hdraft_id bigint NOT NULL,
    ou_id bigint NOT NULL,
    ou_sanaddesc text NOT NULL,
    ou_price bigint DEFAULT 0 NOT NULL
)
-- next statement
ALTER TABLE d_draft_ou ALTER COLUMN rowid ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME d_draft_ou_rowid_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
)
-- next statement
CREATE TABLE d_fo (
    rowid bigint NOT NULL,
    id_fo bigint NOT NULL,
    k_kind text DEFAULT 'F'::text NOT NULL,
    a_code text NOT NULL,
    k_code text NOT NULL,
    k_qty1 double precision NOT NULL,
    k_qty2 double precision DEFAULT 0 NOT NULL,
    price_fo bigint DEFAULT 0 NOT NULL,
    price_takhfif bigint DEFAULT 0 NOT NULL,
    sum_fo bigint DEFAULT 0 NOT NULL,
    tax bigint DEFAULT 0 NOT NULL,
    duty bigint DEFAULT 0 NOT NULL,
    k_profit bigint DEFAULT 0 NOT NULL,
    hazineh bigint DEFAULT 0 NOT NULL,
    ctrl_flag integer DEFAULT 0 NOT NULL,
    k_width double precision DEFAULT 0 NOT NULL,
    k_height double precision DEFAULT 0 NOT NULL,
    k_num double precision DEFAULT 0 NOT NULL,
    k_weight double precision DEFAULT 0 NOT NULL,
    kaward_pid bigint,
    unit_cost bigint DEFAULT 0 NOT NULL
)
-- next statement
CREATE TABLE d_fo_liqui (
    dl_id bigint NOT NULL,
    nu_vajh bigint NOT NULL,
    purevajh bigint DEFAULT 0 NOT NULL,
    nu_fo bigint NOT NULL,
    howmoney bigint NOT NULL,
    inadditionvalue bigint DEFAULT 0 NOT NULL,
    inadditionkind text,
    inadditiondesc text,
    CONSTRAINT d_fo_liqui_howmoney_check CHECK ((howmoney >= 0)),
    CONSTRAINT d_fo_liqui_inadditionkind_check CHECK (((inadditionkind IS NULL) OR (inadditionkind = ANY (ARRAY['Bed'::text, 'Bes'::text])))),
    CONSTRAINT d_fo_liqui_inadditionvalue_check CHECK ((inadditionvalue >= 0))
)
-- next statement
ALTER TABLE d_fo_liqui ALTER COLUMN dl_id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME d_fo_liqui_dl_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
)
-- next statement
CREATE TABLE d_fs (
    de_fs_rowid bigint NOT NULL,
    de_fs_id bigint NOT NULL,
    de_fs_kscode text NOT NULL,
    de_fs_note text,
    de_fs_kqty double precision NOT NULL,
    de_fs_kprice bigint DEFAULT 0 NOT NULL,
    de_fs_takhfif bigint DEFAULT 0 NOT NULL,
    de_fs_tax bigint DEFAULT 0 NOT NULL,
    de_fs_duty bigint DEFAULT 0 NOT NULL,
    de_fs_desc text
)
-- next statement
CREATE TABLE d_fz (
    rowid bigint NOT NULL,
    id_fz bigint NOT NULL,
    a_code text NOT NULL,
    k_code text NOT NULL,
    k_qty1 double precision NOT NULL,
    k_qty2 double precision DEFAULT 0 NOT NULL,
    r_unit1_2 double precision DEFAULT 0 NOT NULL,
    price_vahed bigint DEFAULT 0 NOT NULL,
    sum_price bigint DEFAULT 0 NOT NULL,
    k_height double precision DEFAULT 0 NOT NULL,
    k_width double precision DEFAULT 0 NOT NULL,
    k_num double precision DEFAULT 0 NOT NULL
)
-- next statement
CREATE TABLE d_havaleh (
    rowid bigint NOT NULL,
    id_havaleh bigint NOT NULL,
    k_kind text DEFAULT 'F'::text NOT NULL,
    a_code text NOT NULL,
    k_code text NOT NULL,
    k_qty1 double precision NOT NULL,
    k_qty2 double precision DEFAULT 0 NOT NULL,
    k_width double precision DEFAULT 0 NOT NULL,
    k_height double precision DEFAULT 0 NOT NULL,
    k_num double precision DEFAULT 0 NOT NULL,
    k_desc text,
    unit_cost bigint DEFAULT 0 NOT NULL,
    arzesh bigint DEFAULT 0 NOT NULL,
    cost_basis text DEFAULT 'A'::text NOT NULL,
    CONSTRAINT d_havaleh_cost_basis_check CHECK ((cost_basis = ANY (ARRAY['P'::text, 'A'::text, 'T'::text])))
)
-- next statement
CREATE TABLE d_kh (
    rowid bigint NOT NULL,
    id_kh bigint NOT NULL,
    k_kind text DEFAULT 'F'::text NOT NULL,
    a_code text NOT NULL,
    k_code text NOT NULL,
    k_qty1 double precision NOT NULL,
    k_qty2 double precision DEFAULT 0 NOT NULL,
    price_kh bigint DEFAULT 0 NOT NULL,
    price_takhfif bigint DEFAULT 0 NOT NULL,
    sum_kh bigint DEFAULT 0 NOT NULL,
    tax bigint DEFAULT 0 NOT NULL,
    duty bigint DEFAULT 0 NOT NULL,
    hazineh bigint DEFAULT 0 NOT NULL,
    ctrl_flag integer DEFAULT 0 NOT NULL,
    k_width double precision DEFAULT 0 NOT NULL,
    k_height double precision DEFAULT 0 NOT NULL,
    k_num double precision DEFAULT 0 NOT NULL,
    k_weight double precision DEFAULT 0 NOT NULL,
    unit_cost bigint DEFAULT 0 NOT NULL
)
-- next statement
CREATE TABLE d_ou_f (
    rowid bigint NOT NULL,
    f_linkid double precision NOT NULL,
    ou_id bigint NOT NULL,
    ou_price bigint DEFAULT 0 NOT NULL,
    ou_sanaddesc text,
    ou_defkind integer,
    ou_defvalue bigint DEFAULT 0 NOT NULL,
    ou_kind integer
)
-- next statement
CREATE TABLE d_patternlabel (
    d_rowid bigint NOT NULL,
    p_id integer NOT NULL,
    l_kcode text NOT NULL,
    l_barcode text NOT NULL,
    l_num integer NOT NULL,
    CONSTRAINT d_patternlabel_l_num_check CHECK ((l_num > 0))
)
-- next statement
ALTER TABLE d_patternlabel ALTER COLUMN d_rowid ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME d_patternlabel_d_rowid_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
)
-- next statement
CREATE TABLE d_pos_schedule (
    row_id bigint NOT NULL,
    p_rowid integer NOT NULL,
    ps_dname text NOT NULL,
    ps_aztime text NOT NULL,
    ps_tatime text NOT NULL
)
-- next statement
ALTER TABLE d_pos_schedule ALTER COLUMN row_id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME d_pos_schedule_row_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
)
-- next statement
CREATE TABLE d_resid (
    rowid bigint NOT NULL,
    id_resid bigint NOT NULL,
    k_kind text DEFAULT 'F'::text NOT NULL,
    a_code text NOT NULL,
    k_code text NOT NULL,
    k_qty1 double precision NOT NULL,
    k_qty2 double precision DEFAULT 0 NOT NULL,
    k_width double precision DEFAULT 0 NOT NULL,
    k_height double precision DEFAULT 0 NOT NULL,
    k_num double precision DEFAULT 0 NOT NULL,
    k_desc text,
    unit_cost bigint DEFAULT 0 NOT NULL,
    arzesh bigint DEFAULT 0 NOT NULL,
    cost_basis text DEFAULT 'A'::text NOT NULL,
    CONSTRAINT d_resid_cost_basis_check CHECK ((cost_basis = ANY (ARRAY['P'::text, 'A'::text, 'T'::text])))
)
-- next statement
CREATE TABLE d_tillery (
    rowid bigint NOT NULL,
    id_r bigint NOT NULL,
    k_kind text DEFAULT 'F'::text NOT NULL,
    a_code text NOT NULL,
    k_code text NOT NULL,
    k_desc text,
    k_qty1 double precision NOT NULL,
    k_qty2 double precision DEFAULT 0 NOT NULL,
    price_tillery bigint NOT NULL,
    price_takhfif bigint DEFAULT 0 NOT NULL,
    sum_price bigint NOT NULL,
    sum_takhfif bigint DEFAULT 0 NOT NULL,
    tax bigint DEFAULT 0 NOT NULL,
    duty bigint DEFAULT 0 NOT NULL,
    k_profit bigint DEFAULT 0 NOT NULL,
    kaward_pid bigint,
    ctrl_flag integer DEFAULT 0 NOT NULL,
    k_width double precision,
    k_height double precision,
    k_num double precision,
    k_weight double precision,
    unit_cost bigint DEFAULT 0 NOT NULL
)
-- next statement
CREATE TABLE d_vajh (
    v_sysno bigint NOT NULL,
    v_id bigint NOT NULL,
    v_kind text NOT NULL,
    v_price bigint NOT NULL,
    v_date text,
    v_shdate text,
    v_desc text,
    ch_no text,
    se_acc text,
    dt_acc text,
    ch_jary text,
    ch_place text,
    ch_usercode text,
    ch_p_accbank text,
    ch_sayad text,
    ch_city text,
    ch_ozname text,
    ch_ozcode text,
    autoid_selectedexistscheqe bigint,
    ch_autoid bigint,
    bank_cost bigint,
    CONSTRAINT d_vajh_v_kind_check CHECK ((v_kind = ANY (ARRAY['0'::text, '1'::text, '2'::text, '3'::text, '4'::text]))),
    CONSTRAINT d_vajh_v_price_check CHECK ((v_price > 0))
)
-- next statement
ALTER TABLE d_vajh ALTER COLUMN v_sysno ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME d_vajh_v_sysno_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
)
-- next statement
CREATE TABLE d_vb (
    vb_id bigint NOT NULL,
    acc_bank text,
    nu_a_sanad integer NOT NULL,
    sanad_id bigint,
    type_sanad integer,
    price_sanad bigint,
    shdate_sanad text,
    date_sanad text,
    bank_shdate text,
    bank_sanad_nu text,
    bank_desc text,
    verified integer DEFAULT 0 NOT NULL,
    verify_desc text,
    h_id bigint
)
-- next statement
ALTER TABLE d_vb ALTER COLUMN vb_id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME d_vb_vb_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
)
-- next statement
CREATE TABLE d_wage (
    w_id bigint NOT NULL,
    f_linkid bigint NOT NULL,
    k_vcode text NOT NULL,
    k_price bigint DEFAULT 0 NOT NULL,
    shapeofsabt text DEFAULT 'N'::text NOT NULL
)
-- next statement
ALTER TABLE d_wage ALTER COLUMN w_id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME d_wage_w_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
)
-- next statement
CREATE TABLE daramad (
    d_code text NOT NULL,
    d_name text NOT NULL,
    d_note text,
    d_acc_code text,
    d_l_balance bigint
)
-- next statement
CREATE TABLE defined_value (
    id bigint NOT NULL,
    num integer NOT NULL,
    note text NOT NULL,
    kind integer NOT NULL,
    typ integer NOT NULL,
    greaterthan double precision DEFAULT 0 NOT NULL,
    lessthan double precision DEFAULT 0 NOT NULL,
    def integer DEFAULT 0 NOT NULL,
    readonly integer DEFAULT 0 NOT NULL
)
-- next statement
ALTER TABLE defined_value ALTER COLUMN id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME defined_value_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
)
-- next statement
CREATE TABLE directinsanad (
    ds_id bigint NOT NULL,
    d_kind text NOT NULL,
    d_nu integer NOT NULL,
    acc_bedeh text NOT NULL,
    acc_bestan text NOT NULL,
    d_price bigint NOT NULL,
    d_date text,
    d_note text,
    d_nubarge text,
    sanad_a_num integer,
    expensecenter text,
    bank_cost bigint,
    sdtocnt integer,
    sdtocntdate text,
    cntactid bigint,
    CONSTRAINT directinsanad_bank_cost_check CHECK (((bank_cost IS NULL) OR (bank_cost > 0))),
    CONSTRAINT directinsanad_d_price_check CHECK ((d_price > 0))
)
-- next statement
ALTER TABLE directinsanad ALTER COLUMN ds_id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME directinsanad_ds_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
)
-- next statement
CREATE TABLE entity (
    e_code integer NOT NULL,
    e_name text NOT NULL
)
-- next statement
CREATE TABLE heads (
    a_num integer NOT NULL,
    m_num integer NOT NULL,
    user_date text,
    user_fdate text,
    note text,
    accuntmanname text,
    fiexd integer DEFAULT 0 NOT NULL,
    balance integer DEFAULT 1 NOT NULL,
    t_bedeh bigint DEFAULT 0 NOT NULL,
    t_bestan bigint DEFAULT 0 NOT NULL,
    locked_date text,
    locked_user text,
    tarikh text,
    index_id integer,
    CONSTRAINT heads_check CHECK (((fiexd = 0) OR (t_bedeh = t_bestan))),
    CONSTRAINT heads_check1 CHECK ((balance =
CASE
    WHEN (t_bedeh = t_bestan) THEN 1
    ELSE 0
END))
)
-- next statement
CREATE TABLE sanad (
    id bigint NOT NULL,
    num integer NOT NULL,
    acc_code text NOT NULL,
    type integer NOT NULL,
    bedeh bigint DEFAULT 0 NOT NULL,
    bestan bigint DEFAULT 0 NOT NULL,
    note text,
    comment text,
    expensecenter text,
    edit_flag integer DEFAULT 0 NOT NULL,
    auto_create integer DEFAULT 0 NOT NULL,
    act_code bigint,
    tarikh text,
    recverify integer DEFAULT 0 NOT NULL,
    CONSTRAINT sanad_check CHECK ((((type = 0) AND (bedeh > 0) AND (bestan = 0)) OR ((type = 1) AND (bestan > 0) AND (bedeh = 0))))
)
WITH (fillfactor='90')
-- next statement
CREATE VIEW essanad AS
 SELECT r.num,
    row_number() OVER (PARTITION BY r.num ORDER BY r.type, r.acc_code) AS radif,
    r.acc_code,
    r.note,
    r.type,
    r.lvl,
        CASE
            WHEN ((r.lvl = 2) AND (r.type = 0)) THEN r.amount
            ELSE (0)::numeric
        END AS bedeh,
        CASE
            WHEN ((r.lvl = 2) AND (r.type = 1)) THEN r.amount
            ELSE (0)::numeric
        END AS bestan,
        CASE
            WHEN (r.lvl = 3) THEN r.amount
            ELSE (0)::numeric
        END AS moein,
        CASE
            WHEN (r.lvl = 4) THEN r.amount
            ELSE (0)::numeric
        END AS tafzil
   FROM ( SELECT l.num,
            l.type,
            v.lvl,
                CASE v.lvl
                    WHEN 2 THEN l.kolcode
                    WHEN 3 THEN l.moeincode
                    ELSE l.tafzilcode
                END AS acc_code,
            sum(l.amount) AS amount,
            max(
                CASE
                    WHEN (l.acc_level = v.lvl) THEN l.firstnote
                    ELSE NULL::text
                END) AS note
           FROM (( SELECT s.num,
                    s.type,
                    (s.bedeh + s.bestan) AS amount,
                    a.acc_level,
                    first_value(s.note) OVER (PARTITION BY s.num, s.type, s.acc_code ORDER BY s.id) AS firstnote,
                        CASE a.acc_level
                            WHEN 2 THEN a.acc_code
                            WHEN 3 THEN a.p_code
                            WHEN 4 THEN p.p_code
                            ELSE NULL::text
                        END AS kolcode,
                        CASE a.acc_level
                            WHEN 3 THEN a.acc_code
                            WHEN 4 THEN a.p_code
                            ELSE NULL::text
                        END AS moeincode,
                        CASE a.acc_level
                            WHEN 4 THEN a.acc_code
                            ELSE NULL::text
                        END AS tafzilcode
                   FROM (((sanad s
                     JOIN heads h ON (((h.a_num = s.num) AND (h.fiexd = 1))))
                     JOIN accounting_code a ON ((a.acc_code = s.acc_code)))
                     LEFT JOIN accounting_code p ON ((p.acc_code = a.p_code)))) l
             CROSS JOIN ( SELECT 2 AS lvl
                UNION ALL
                 SELECT 3
                UNION ALL
                 SELECT 4) v)
          WHERE (
                CASE v.lvl
                    WHEN 2 THEN l.kolcode
                    WHEN 3 THEN l.moeincode
                    ELSE l.tafzilcode
                END IS NOT NULL)
          GROUP BY l.num, l.type, v.lvl,
                CASE v.lvl
                    WHEN 2 THEN l.kolcode
                    WHEN 3 THEN l.moeincode
                    ELSE l.tafzilcode
                END) r
-- next statement
CREATE TABLE exp_havaleh (
    rowid bigint NOT NULL,
    id_havaleh bigint NOT NULL,
    havaleh_rowid bigint NOT NULL,
    a_code text NOT NULL,
    k_code text NOT NULL,
    batchno text NOT NULL,
    manu_date text,
    manu_shdate text,
    exp_date text,
    exp_shdate text,
    qty double precision NOT NULL,
    exp_note text
)
-- next statement
CREATE TABLE exp_inventory (
    a_code text NOT NULL,
    k_code text NOT NULL,
    batchno text NOT NULL,
    manu_date text,
    manu_shdate text,
    exp_date text,
    exp_shdate text,
    mojodi double precision DEFAULT 0 NOT NULL
)
-- next statement
CREATE TABLE exp_resid (
    rowid bigint NOT NULL,
    id_resid bigint NOT NULL,
    resid_rowid bigint NOT NULL,
    a_code text NOT NULL,
    k_code text NOT NULL,
    batchno text NOT NULL,
    manu_date text,
    manu_shdate text,
    exp_date text,
    exp_shdate text,
    qty double precision NOT NULL,
    exp_note text
)
-- next statement
CREATE TABLE exp_stocktaking (
    rowid bigint NOT NULL,
    st_id bigint NOT NULL,
    d_st_rowid bigint NOT NULL,
    a_code text NOT NULL,
    k_code text NOT NULL,
    batchno text NOT NULL,
    manu_date text,
    manu_shdate text,
    exp_date text,
    exp_shdate text,
    qty double precision DEFAULT 0 NOT NULL,
    exp_note text
)
-- next statement
ALTER TABLE exp_stocktaking ALTER COLUMN rowid ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME exp_stocktaking_rowid_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
)
-- next statement
CREATE TABLE expense_acccode (
    exc_code text NOT NULL,
    acc_code text NOT NULL,
    ft_code text NOT NULL
)
-- next statement
CREATE TABLE expensecenter (
    exc_code text NOT NULL,
    exc_name text NOT NULL,
    exc_acccode text,
    exc_desc text
)
-- next statement
CREATE TABLE fkarmozd (
    rowid bigint NOT NULL,
    f_linkid double precision NOT NULL,
    v_code text NOT NULL,
    v_agreeid bigint,
    k_price bigint DEFAULT 0 NOT NULL,
    k_sanaddesc text,
    shapeofsabt text
)
-- next statement
CREATE TABLE freetafzil (
    ft_code text NOT NULL,
    ft_name text NOT NULL
)
-- next statement
CREATE TABLE futurecommiment (
    fc_rowid bigint NOT NULL,
    fc_ragdate text NOT NULL,
    fc_gcode text DEFAULT ''::text NOT NULL,
    fc_gname text NOT NULL,
    commimentkind text DEFAULT 'TU'::text NOT NULL,
    commimenttype_defvalue integer,
    commimentdesc text,
    commimentdate text NOT NULL,
    commimentprice bigint DEFAULT 0 NOT NULL,
    dostate text DEFAULT 'N'::text NOT NULL,
    dodate text,
    dodesc text
)
-- next statement
ALTER TABLE futurecommiment ALTER COLUMN fc_rowid ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME futurecommiment_fc_rowid_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
)
-- next statement
CREATE TABLE ghabzersal (
    rowid bigint NOT NULL,
    id_ghabz bigint NOT NULL,
    line_rowid bigint NOT NULL,
    a_code text NOT NULL,
    k_code text NOT NULL,
    k_qty1 double precision DEFAULT 0 NOT NULL,
    hdate text,
    drivername text,
    carname text,
    carnu text,
    note text,
    baskoll_nu text,
    extra1 text,
    extra2 text,
    extra3 text
)
-- next statement
CREATE TABLE gi_kala (
    autoid bigint NOT NULL,
    gi_code text NOT NULL,
    gi_name text NOT NULL,
    gi_pcode text DEFAULT '0'::text NOT NULL,
    gi_lvl integer NOT NULL,
    readonly integer DEFAULT 0 NOT NULL,
    gi_user text,
    tarikh text,
    gi_pic bytea,
    gi_pictype text,
    CONSTRAINT gi_kala_check CHECK ((((gi_lvl = 1) AND (length(gi_code) = 2) AND (gi_pcode = '0'::text)) OR ((gi_lvl = 2) AND (length(gi_code) = 5) AND (substr(gi_code, 1, 2) = gi_pcode)))),
    CONSTRAINT gi_kala_gi_pictype_check CHECK (((gi_pictype IS NULL) OR (gi_pictype = ANY (ARRAY['jpg'::text, 'png'::text, 'gif'::text, 'bmp'::text]))))
)
-- next statement
ALTER TABLE gi_kala ALTER COLUMN autoid ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME gi_kala_autoid_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
)
-- next statement
CREATE TABLE group_access (
    gw_code integer NOT NULL,
    ac_code text NOT NULL
)
-- next statement
CREATE TABLE groupworks (
    gw_code integer NOT NULL,
    gw_name text NOT NULL,
    gw_note text,
    gw_starttime text DEFAULT '00:00:00'::text,
    gw_endtime text DEFAULT '23:59:59'::text,
    gw_startdate text,
    gw_enddate text,
    gw_seeaccreport integer DEFAULT 0 NOT NULL,
    gw_seeoptionmenu integer DEFAULT 0 NOT NULL,
    gw_canexporteport integer DEFAULT 0 NOT NULL,
    gw_seeexportdata integer DEFAULT 0 NOT NULL,
    gw_seechangeyear integer DEFAULT 0 NOT NULL,
    gw_seeuseroption integer DEFAULT 0 NOT NULL,
    gw_canchangetaraffactor integer DEFAULT 0 NOT NULL,
    gw_caneditdefalutpricefo integer DEFAULT 0 NOT NULL,
    gw_sortfactor integer DEFAULT 0 NOT NULL
)
-- next statement
CREATE TABLE guy_draft (
    gd_rid bigint NOT NULL,
    reqdate text NOT NULL,
    refkind text NOT NULL,
    ref_ozcode text,
    ref_vcode text,
    g_name text NOT NULL,
    g_tel text,
    g_mobile text NOT NULL,
    g_ncode text,
    g_addr text,
    g_postalcode text,
    g_web text,
    g_mail text,
    g_suguser text,
    g_sugpass text,
    ref_iemicode text,
    ref_mail text,
    g_facepic bytea,
    g_fpictype text,
    g_signpic bytea,
    g_spictype text,
    g_latpoint double precision,
    g_longpoint double precision,
    g_shoparea double precision
)
-- next statement
CREATE TABLE guy_group (
    gg_id integer NOT NULL,
    gg_name text NOT NULL,
    gg_desc text,
    gg_formula text,
    gg_pfurmula text,
    ggp_id integer DEFAULT 0 NOT NULL,
    gg_ispricegroup integer DEFAULT 0 NOT NULL,
    rndaftercalcvalue integer DEFAULT 0 NOT NULL,
    rndkind text DEFAULT 'U'::text,
    rnddigit integer DEFAULT 0 NOT NULL
)
-- next statement
CREATE TABLE guy_group_detail (
    ggd_id integer NOT NULL,
    ggd_rowid integer NOT NULL,
    ggd_decisionbase text NOT NULL,
    ggd_k_code text,
    ggd_k_g text,
    ggd_k_i text,
    ggd_formula text NOT NULL,
    ggd_pfurmula text,
    rndaftercalcvalue integer DEFAULT 0 NOT NULL,
    rndkind text DEFAULT 'U'::text,
    rnddigit integer DEFAULT 0 NOT NULL,
    CONSTRAINT guy_group_detail_ggd_decisionbase_check CHECK ((ggd_decisionbase = ANY (ARRAY['KC'::text, 'KG'::text, 'KI'::text])))
)
-- next statement
CREATE TABLE guy_group_member (
    gg_id integer NOT NULL,
    guy_code text NOT NULL
)
-- next statement
CREATE TABLE guy_region (
    gr_id integer NOT NULL,
    gr_name text NOT NULL,
    gr_desc text,
    pgr_id integer DEFAULT 0 NOT NULL,
    gr_havechild integer DEFAULT 0 NOT NULL,
    gr_manageofvisit text,
    gr_visitor text,
    gr_visitschid integer DEFAULT 0 NOT NULL,
    gr_visitpointid integer
)
-- next statement
CREATE TABLE guys (
    guy_code text NOT NULL,
    g_name text NOT NULL,
    g_kind integer DEFAULT 0 NOT NULL,
    buyerkind text DEFAULT 'M'::text NOT NULL,
    g_credit bigint,
    byprice bigint DEFAULT 0 NOT NULL,
    bykind integer DEFAULT 0 NOT NULL,
    addr text,
    tel text,
    mobile text,
    fax text,
    postal_code text,
    national_code text,
    tax_code text,
    office_name text,
    office_adr text,
    office_tel1 text,
    office_tel2 text,
    mail text,
    web text,
    note text,
    print_title text,
    g_group integer,
    g_region integer,
    personelcode text,
    gurantname text,
    guranttel text,
    gurantmobile text,
    gurantaddr text,
    gurantdesc text,
    g_rfidcode text,
    g_rfidpass text,
    loyaltysitepass text,
    loyaltyscore integer DEFAULT 0 NOT NULL,
    g_smsnumber text,
    recommenderid text,
    tax_gkind integer,
    tax_skind integer,
    tax_ostancode integer,
    tax_citycode integer,
    tax_pretelcode text,
    g_active integer DEFAULT 1 NOT NULL,
    user_id bigint,
    tarikh text,
    g_ref text,
    gref_ozcode text,
    CONSTRAINT guys_buyerkind_check CHECK ((buyerkind = ANY (ARRAY['M'::text, 'S'::text])))
)
-- next statement
CREATE TABLE guys_acc (
    g_code text NOT NULL,
    acc_code text NOT NULL,
    p_code text,
    active integer DEFAULT 1 NOT NULL
)
-- next statement
CREATE TABLE guys_openline (
    g_code text NOT NULL,
    sanad_id bigint NOT NULL
)
-- next statement
CREATE TABLE h_bfo (
    id_bfo bigint NOT NULL,
    nubfo bigint NOT NULL,
    bfo_date text NOT NULL,
    bfo_time text,
    credit_acccode text,
    sumprice bigint DEFAULT 0 NOT NULL,
    sumtakhfif bigint DEFAULT 0 NOT NULL,
    untakhfif bigint DEFAULT 0 NOT NULL,
    tot_ka bigint DEFAULT 0 NOT NULL,
    tot_af bigint DEFAULT 0 NOT NULL,
    sum_tax bigint DEFAULT 0 NOT NULL,
    tot_price bigint DEFAULT 0 NOT NULL,
    note text,
    bfo_desc text,
    s_a_num bigint,
    exc_code text,
    idlinknumber double precision,
    nu_money bigint,
    nu_resid bigint,
    is_waste integer DEFAULT 0 NOT NULL,
    bfo_printnu integer DEFAULT 0 NOT NULL,
    creator_user text
)
-- next statement
CREATE TABLE h_bkh (
    id_bkh bigint NOT NULL,
    nubkh bigint NOT NULL,
    bkh_date text NOT NULL,
    bkh_time text,
    debit_acccode text,
    sumprice bigint DEFAULT 0 NOT NULL,
    sumtakhfif bigint DEFAULT 0 NOT NULL,
    untakhfif bigint DEFAULT 0 NOT NULL,
    tot_ka bigint DEFAULT 0 NOT NULL,
    tot_af bigint DEFAULT 0 NOT NULL,
    sum_tax bigint DEFAULT 0 NOT NULL,
    tot_price bigint DEFAULT 0 NOT NULL,
    note text,
    bkh_desc text,
    s_a_num bigint,
    exc_code text,
    idlinknumber double precision,
    nu_money bigint,
    nu_havaleh bigint,
    oz_idh bigint,
    bkh_printnu integer DEFAULT 0 NOT NULL,
    creator_user text
)
-- next statement
CREATE TABLE h_cheqechap (
    cid bigint NOT NULL,
    b_code text NOT NULL,
    c_name text NOT NULL,
    c_length integer NOT NULL,
    c_width integer NOT NULL,
    c_pic bytea
)
-- next statement
ALTER TABLE h_cheqechap ALTER COLUMN cid ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME h_cheqechap_cid_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
)
-- next statement
CREATE TABLE h_csc (
    id_csc bigint NOT NULL,
    nu_csc bigint NOT NULL,
    csckind integer NOT NULL,
    csc_date text,
    csc_shdate text,
    cscdesc text,
    sumprice bigint DEFAULT 0 NOT NULL,
    csc_items integer DEFAULT 0 NOT NULL,
    s_a_num bigint,
    idlinknumber bigint,
    user_code integer,
    CONSTRAINT h_csc_nu_csc_check CHECK ((nu_csc > 0))
)
-- next statement
ALTER TABLE h_csc ALTER COLUMN id_csc ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME h_csc_id_csc_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
)
-- next statement
CREATE TABLE h_dcheqe (
    row_id bigint NOT NULL,
    bank_id text NOT NULL,
    dcheqeserial_id text NOT NULL,
    pagenum integer NOT NULL
)
-- next statement
ALTER TABLE h_dcheqe ALTER COLUMN row_id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME h_dcheqe_row_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
)
-- next statement
CREATE TABLE h_draft (
    id bigint NOT NULL,
    d_kind text NOT NULL,
    d_type text NOT NULL,
    nudraft bigint DEFAULT 0 NOT NULL,
    items integer DEFAULT 0 NOT NULL,
    sum_price bigint DEFAULT 0 NOT NULL,
    sum_takhfif bigint DEFAULT 0 NOT NULL,
    tot_price bigint DEFAULT 0 NOT NULL,
    sum_kahandeh bigint DEFAULT 0 NOT NULL,
    sum_afzayandeh bigint DEFAULT 0 NOT NULL,
    sum_tax bigint DEFAULT 0 NOT NULL,
    pr_haz_haml bigint DEFAULT 0 NOT NULL,
    divided_kind_haz_haml integer DEFAULT 0 NOT NULL,
    usance text,
    tarikh_draft text,
    d_tarikh text,
    draft_shdate text,
    note text,
    tdesc text,
    draftt_acccode text,
    v_code text,
    pcode_marketman text,
    pcode_messenger text,
    exporter text,
    isconfirm integer DEFAULT 0 NOT NULL,
    confirmer text,
    confirmdate text,
    confirmnote text,
    nextstatuskind text,
    nulaststatus bigint,
    nextstatuslinkid bigint,
    convertdate text,
    nudelfactor bigint,
    rtsbalancekind integer,
    id_linknumbertax bigint,
    user_id text,
    validationname text,
    validationdate text,
    convert_userid text,
    customersign bytea,
    CONSTRAINT h_draft_check CHECK ((((tarikh_draft IS NULL) AND (d_tarikh IS NULL)) OR (tarikh_draft = d_tarikh)))
)
-- next statement
CREATE TABLE h_fo (
    id_fo bigint NOT NULL,
    nufo bigint NOT NULL,
    fo_date text NOT NULL,
    fo_time text,
    debit_acccode text,
    sumprice bigint DEFAULT 0 NOT NULL,
    sumtakhfif bigint DEFAULT 0 NOT NULL,
    untakhfif bigint DEFAULT 0 NOT NULL,
    tot_ka bigint DEFAULT 0 NOT NULL,
    tot_af bigint DEFAULT 0 NOT NULL,
    sum_tax bigint DEFAULT 0 NOT NULL,
    sum_profit bigint DEFAULT 0 NOT NULL,
    sum_karmozd bigint DEFAULT 0 NOT NULL,
    tot_price bigint DEFAULT 0 NOT NULL,
    pr_haz_haml_fo bigint DEFAULT 0 NOT NULL,
    acc_tarafe_h_fo text,
    divided_kind_haz_haml integer DEFAULT 0 NOT NULL,
    note text,
    fo_desc text,
    s_a_num bigint,
    exc_code text,
    idlinknumber double precision,
    nu_money bigint,
    howmoney integer,
    nu_havaleh bigint,
    usance text,
    fo_t_name text,
    fo_t_tel1 text,
    fo_t_addr text,
    shiperid integer,
    pcode_marketman text,
    marketmanprice bigint DEFAULT 0 NOT NULL,
    marketmandesc text,
    fo_printnu integer DEFAULT 0 NOT NULL,
    creator_user text,
    rtsbalancekind integer
)
-- next statement
CREATE TABLE h_fo_liqui (
    nu_fo bigint NOT NULL,
    fo_pure bigint DEFAULT 0 NOT NULL,
    fo_vajh bigint DEFAULT 0 NOT NULL,
    fo_usance text
)
-- next statement
CREATE TABLE h_fs (
    h_fs_id bigint NOT NULL,
    h_fs_nu bigint NOT NULL,
    h_fs_kind text NOT NULL,
    h_fs_date text NOT NULL,
    h_fs_shdate text NOT NULL,
    h_fs_acctarafhesab text NOT NULL,
    h_fs_sumprice bigint DEFAULT 0 NOT NULL,
    h_fs_ktakhfif bigint DEFAULT 0 NOT NULL,
    h_fs_takhfif bigint DEFAULT 0 NOT NULL,
    h_fs_sum_tax bigint DEFAULT 0 NOT NULL,
    h_fs_tot_af bigint DEFAULT 0 NOT NULL,
    h_fs_tot_ka bigint DEFAULT 0 NOT NULL,
    h_fs_note text,
    h_fs_desc text,
    h_fs_s_a_num bigint,
    exc_code text,
    idlinknumber bigint,
    pcode_marketman text,
    marketmandesc text,
    marketmanprice bigint DEFAULT 0 NOT NULL,
    creator_user text,
    edit_version bigint DEFAULT 0 NOT NULL,
    CONSTRAINT h_fs_h_fs_kind_check CHECK ((h_fs_kind = ANY (ARRAY['0'::text, '1'::text])))
)
-- next statement
CREATE TABLE h_fz (
    id_fz bigint NOT NULL,
    nufz bigint NOT NULL,
    fz_kind integer NOT NULL,
    s_a_num bigint,
    idlinknumber bigint,
    acc_hazineh text NOT NULL,
    exc_code text,
    sumprice bigint DEFAULT 0 NOT NULL,
    fz_date text NOT NULL,
    fz_shdate text NOT NULL,
    nu_havaleh bigint NOT NULL,
    note text,
    creator_user text,
    CONSTRAINT h_fz_fz_kind_check CHECK ((fz_kind = ANY (ARRAY[1, 2, 3])))
)
-- next statement
CREATE TABLE h_ghabz (
    id_ghabz bigint NOT NULL,
    nughabz bigint NOT NULL,
    type_ghabz integer NOT NULL,
    gh_kind integer NOT NULL,
    gh_date text NOT NULL,
    hg_shdate text,
    items integer DEFAULT 0 NOT NULL,
    sendername text,
    receivername text,
    note text,
    taraf_acccode text,
    ersalkamel text DEFAULT 'N'::text NOT NULL,
    shiperid integer,
    idlinknumber double precision,
    creator_user text,
    gh_time text,
    CONSTRAINT h_ghabz_ersalkamel_check CHECK ((ersalkamel = ANY (ARRAY['Y'::text, 'N'::text]))),
    CONSTRAINT h_ghabz_type_ghabz_check CHECK ((type_ghabz = ANY (ARRAY[0, 1])))
)
-- next statement
CREATE TABLE h_kh (
    id_kh bigint NOT NULL,
    nukh bigint NOT NULL,
    kh_date text NOT NULL,
    kh_time text,
    credit_acccode text,
    sumprice bigint DEFAULT 0 NOT NULL,
    sumtakhfif bigint DEFAULT 0 NOT NULL,
    untakhfif bigint DEFAULT 0 NOT NULL,
    tot_ka bigint DEFAULT 0 NOT NULL,
    tot_af bigint DEFAULT 0 NOT NULL,
    sum_tax bigint DEFAULT 0 NOT NULL,
    tot_price bigint DEFAULT 0 NOT NULL,
    pr_haz_haml_kh bigint DEFAULT 0 NOT NULL,
    acc_tarafe_h_kh text,
    divided_kind_haz_haml integer DEFAULT 0 NOT NULL,
    note text,
    kh_desc text,
    s_a_num bigint,
    exc_code text,
    idlinknumber double precision,
    nu_money bigint,
    nu_resid bigint,
    oz_idr bigint,
    kh_printnu integer DEFAULT 0 NOT NULL,
    creator_user text
)
-- next statement
CREATE TABLE h_patternlabel (
    row_id bigint NOT NULL,
    pat_name text NOT NULL,
    act_name integer DEFAULT 0 NOT NULL,
    act_desct integer DEFAULT 0 NOT NULL,
    act_descb integer DEFAULT 0 NOT NULL,
    pat_desct text,
    pat_descb text
)
-- next statement
ALTER TABLE h_patternlabel ALTER COLUMN row_id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME h_patternlabel_row_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
)
-- next statement
CREATE TABLE h_pos_schedule (
    row_id bigint NOT NULL,
    ps_hname text NOT NULL,
    ps_desc text,
    ps_azdate text NOT NULL,
    ps_tadate text NOT NULL
)
-- next statement
ALTER TABLE h_pos_schedule ALTER COLUMN row_id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME h_pos_schedule_row_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
)
-- next statement
CREATE TABLE h_prefactor (
    d_id bigint NOT NULL,
    customer_title text,
    customer_addr text,
    customer_tel text,
    placeofkaladelivery text,
    exp_prefactor_shdate text,
    kindofbalance text,
    garantysharayet text,
    description text
)
-- next statement
CREATE TABLE h_tillery (
    r_id bigint NOT NULL,
    r_nu bigint NOT NULL,
    r_nuondate integer NOT NULL,
    r_date text NOT NULL,
    r_fdate text NOT NULL,
    hr_time text,
    tmp_id bigint NOT NULL,
    psh_id integer,
    cash_code text,
    cashier_code text,
    debit_acccode text NOT NULL,
    b_name text,
    b_addr text,
    b_tel1 text,
    b_tel2 text,
    r_note text,
    sumprice bigint DEFAULT 0 NOT NULL,
    sumtakhfif bigint DEFAULT 0 NOT NULL,
    untakhfif bigint DEFAULT 0 NOT NULL,
    tot_af bigint DEFAULT 0 NOT NULL,
    tot_ka bigint DEFAULT 0 NOT NULL,
    sum_tax bigint DEFAULT 0 NOT NULL,
    sum_profit bigint DEFAULT 0 NOT NULL,
    tot_price bigint DEFAULT 0 NOT NULL,
    tot_vajh bigint DEFAULT 0 NOT NULL,
    nu_havaleh bigint,
    s_a_num bigint,
    nusanad bigint,
    v_nu bigint,
    idlinknumber bigint,
    withsavesanadforosh integer DEFAULT 0 NOT NULL,
    is_paid integer DEFAULT 0 NOT NULL,
    is_waste integer DEFAULT 0 NOT NULL,
    pcode_marketman text,
    marketmanprice bigint DEFAULT 0 NOT NULL,
    marketmandesc text,
    pcode_messenger text,
    creator_user text
)
-- next statement
CREATE TABLE h_vajh (
    id_vajh bigint NOT NULL,
    nu_vajh bigint NOT NULL,
    type_vajh integer NOT NULL,
    acc_tarafhesab text NOT NULL,
    sum_naghd bigint DEFAULT 0 NOT NULL,
    sum_cheqe bigint DEFAULT 0 NOT NULL,
    sum_odat bigint DEFAULT 0 NOT NULL,
    sum_vosol bigint DEFAULT 0 NOT NULL,
    sum_credit bigint DEFAULT 0 NOT NULL,
    takhfif_vajh bigint DEFAULT 0 NOT NULL,
    items_vajh integer DEFAULT 0 NOT NULL,
    tot_vajh bigint DEFAULT 0 NOT NULL,
    tarikh_vajh text,
    shdate_vajh text,
    note_vajh text,
    refnu text,
    refnote text,
    refshdate text,
    nu_linkid bigint,
    idlinknumber bigint,
    s_a_num bigint,
    isforcnt integer DEFAULT 0 NOT NULL,
    sdtocnt integer DEFAULT 0 NOT NULL,
    sdtocntdate text,
    ctnactid bigint,
    user_code text,
    CONSTRAINT h_vajh_type_vajh_check CHECK ((type_vajh = ANY (ARRAY[0, 1])))
)
-- next statement
ALTER TABLE h_vajh ALTER COLUMN id_vajh ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME h_vajh_id_vajh_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
)
-- next statement
CREATE TABLE h_vb (
    id_vb bigint NOT NULL,
    nu_vb integer NOT NULL,
    date_vb text NOT NULL,
    desc_vb text,
    user_vb text
)
-- next statement
ALTER TABLE h_vb ALTER COLUMN id_vb ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME h_vb_id_vb_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
)
-- next statement
CREATE TABLE hazineh (
    h_code text NOT NULL,
    h_name text NOT NULL,
    h_note text,
    h_acc_code text,
    h_l_balance bigint
)
-- next statement
CREATE TABLE heads2 (
    a_num integer NOT NULL,
    m_num integer NOT NULL,
    user_date text,
    user_fdate text,
    note text,
    accuntmanname text,
    fiexd integer DEFAULT 0 NOT NULL,
    balance integer DEFAULT 1 NOT NULL,
    t_bedeh bigint DEFAULT 0 NOT NULL,
    t_bestan bigint DEFAULT 0 NOT NULL,
    locked_date text,
    locked_user text,
    tarikh text,
    index_id integer,
    CONSTRAINT heads2_check CHECK (((fiexd = 0) OR (t_bedeh = t_bestan))),
    CONSTRAINT heads2_check1 CHECK ((balance =
CASE
    WHEN (t_bedeh = t_bestan) THEN 1
    ELSE 0
END))
)
-- next statement
CREATE TABLE inflow (
    if_rowid bigint NOT NULL,
    ch_autoid bigint NOT NULL,
    bankcode text,
    if_date text,
    if_nuresid text,
    ch_place integer DEFAULT 0 NOT NULL,
    actiontype text DEFAULT '1'::text NOT NULL,
    actiondate text,
    actionexpense bigint DEFAULT 0 NOT NULL,
    expensedesc text,
    action_s_a_num bigint,
    if_cscid bigint,
    CONSTRAINT inflow_actionexpense_check CHECK ((actionexpense >= 0)),
    CONSTRAINT inflow_actiontype_check CHECK ((actiontype = ANY (ARRAY['1'::text, '2'::text, '3'::text, '4'::text])))
)
-- next statement
ALTER TABLE inflow ALTER COLUMN if_rowid ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME inflow_if_rowid_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
)
-- next statement
CREATE TABLE inventory (
    a_code text NOT NULL,
    k_code text NOT NULL,
    mojodi double precision DEFAULT 0 NOT NULL,
    l_p_kharid bigint DEFAULT 0 NOT NULL,
    l_p_forosh bigint DEFAULT 0 NOT NULL,
    l_p_omdeh bigint DEFAULT 0 NOT NULL,
    ap_id bigint,
    kala_min double precision DEFAULT 0 NOT NULL,
    kala_max double precision DEFAULT 0 NOT NULL,
    saghf_forosh double precision DEFAULT 0 NOT NULL,
    byearmojodi double precision DEFAULT 0 NOT NULL,
    byeararzesh bigint DEFAULT 0 NOT NULL,
    arzesh_fifo bigint DEFAULT 0 NOT NULL
)
-- next statement
CREATE TABLE invoice_version (
    linkid bigint NOT NULL,
    version bigint DEFAULT 0 NOT NULL
)
-- next statement
CREATE TABLE jary (
    e_code integer NOT NULL,
    j_code text NOT NULL,
    j_readonly integer DEFAULT 0 NOT NULL
)
-- next statement
CREATE TABLE kala_arzesh (
    k_code text NOT NULL,
    qty double precision DEFAULT 0 NOT NULL,
    arzesh bigint DEFAULT 0 NOT NULL,
    avg_price bigint DEFAULT 0 NOT NULL
)
-- next statement
CREATE TABLE kala_awardd (
    awd_rowid bigint NOT NULL,
    awd_hrowid integer NOT NULL,
    awd_k_code text NOT NULL,
    awd_a_code text,
    awd_qty double precision DEFAULT 0 NOT NULL,
    awh_bofrange double precision DEFAULT 0 NOT NULL,
    awh_eofrange double precision DEFAULT 0 NOT NULL
)
-- next statement
ALTER TABLE kala_awardd ALTER COLUMN awd_rowid ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME kala_awardd_awd_rowid_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
)
-- next statement
CREATE TABLE kala_awardh (
    awh_rowid integer NOT NULL,
    awh_k_code text NOT NULL,
    awh_fo_target double precision DEFAULT 0 NOT NULL,
    awh_azdate text NOT NULL,
    awh_tadate text NOT NULL,
    awh_isactive integer DEFAULT 1 NOT NULL,
    awh_fokind text DEFAULT 'fo'::text NOT NULL
)
-- next statement
CREATE TABLE kala_prop1 (
    kpr1_id bigint NOT NULL,
    kpr_name text NOT NULL
)
-- next statement
ALTER TABLE kala_prop1 ALTER COLUMN kpr1_id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME kala_prop1_kpr1_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
)
-- next statement
CREATE TABLE kala_prop2 (
    kpr2_id bigint NOT NULL,
    kpr_name text NOT NULL
)
-- next statement
ALTER TABLE kala_prop2 ALTER COLUMN kpr2_id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME kala_prop2_kpr2_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
)
-- next statement
CREATE TABLE kala_prop3 (
    kpr3_id bigint NOT NULL,
    kpr_name text NOT NULL
)
-- next statement
ALTER TABLE kala_prop3 ALTER COLUMN kpr3_id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME kala_prop3_kpr3_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
)
-- next statement
CREATE TABLE kala_prop4 (
    kpr4_id bigint NOT NULL,
    kpr_name text NOT NULL
)
-- next statement
ALTER TABLE kala_prop4 ALTER COLUMN kpr4_id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME kala_prop4_kpr4_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
)
-- next statement
CREATE TABLE kala_prop5 (
    kpr5_id bigint NOT NULL,
    kpr_name text NOT NULL
)
-- next statement
ALTER TABLE kala_prop5 ALTER COLUMN kpr5_id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME kala_prop5_kpr5_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
)
-- next statement
CREATE TABLE kala_webprop (
    k_code text NOT NULL,
    k_pic bytea,
    k__picimgtype text,
    k_wdesc text,
    k_spic bytea,
    k_spic_imgtype text,
    k_mpic bytea,
    k_mpic_imgtype text,
    k_lpic bytea,
    k_lpic_imgtype text,
    k_wdate text,
    CONSTRAINT kala_webprop_k__picimgtype_check CHECK (((k__picimgtype IS NULL) OR (k__picimgtype = ANY (ARRAY['jpg'::text, 'png'::text, 'gif'::text, 'bmp'::text])))),
    CONSTRAINT kala_webprop_k_lpic_imgtype_check CHECK (((k_lpic_imgtype IS NULL) OR (k_lpic_imgtype = ANY (ARRAY['jpg'::text, 'png'::text, 'gif'::text, 'bmp'::text])))),
    CONSTRAINT kala_webprop_k_mpic_imgtype_check CHECK (((k_mpic_imgtype IS NULL) OR (k_mpic_imgtype = ANY (ARRAY['jpg'::text, 'png'::text, 'gif'::text, 'bmp'::text])))),
    CONSTRAINT kala_webprop_k_spic_imgtype_check CHECK (((k_spic_imgtype IS NULL) OR (k_spic_imgtype = ANY (ARRAY['jpg'::text, 'png'::text, 'gif'::text, 'bmp'::text]))))
)
-- next statement
CREATE TABLE kalaacc (
    p_code text NOT NULL,
    k_code text NOT NULL,
    acc_code text NOT NULL
)
-- next statement
CREATE TABLE kalaid (
    k_code text NOT NULL,
    k_name1 text NOT NULL,
    k_name2 text,
    k_desc text,
    k_gi text NOT NULL,
    m_code text,
    barcode text,
    k_codefani text,
    k_codeuser text,
    k_codekala_moshabeh text,
    u_code1 integer NOT NULL,
    u_code2 integer,
    k_nuinbox double precision DEFAULT 0 NOT NULL,
    r_unit1_2 double precision DEFAULT 0 NOT NULL,
    point_flag integer DEFAULT 0 NOT NULL,
    ctrmojodi integer DEFAULT 0 NOT NULL,
    exp_flag integer DEFAULT 0 NOT NULL,
    model_flag integer DEFAULT 0 NOT NULL,
    serial_flag integer DEFAULT 0 NOT NULL,
    make_flag integer DEFAULT 0 NOT NULL,
    color_flag integer DEFAULT 0 NOT NULL,
    active integer DEFAULT 1 NOT NULL,
    visibilityonfactorsearch integer DEFAULT 1 NOT NULL,
    k_prkh bigint DEFAULT 0 NOT NULL,
    k_prfo bigint DEFAULT 0 NOT NULL,
    k_prre bigint DEFAULT 0 NOT NULL,
    p_fo2 bigint DEFAULT 0 NOT NULL,
    p_fo3 bigint DEFAULT 0 NOT NULL,
    p_fo4 bigint DEFAULT 0 NOT NULL,
    p_fo5 bigint DEFAULT 0 NOT NULL,
    price2percent double precision DEFAULT 0 NOT NULL,
    hastax integer DEFAULT 0 NOT NULL,
    taxrate double precision DEFAULT 0 NOT NULL,
    dutyrate double precision DEFAULT 0 NOT NULL,
    k_type text DEFAULT 'GO'::text NOT NULL,
    k_providerkind text DEFAULT 'I'::text NOT NULL,
    k_providercode integer,
    k_propid1 integer,
    k_propid2 integer,
    k_propid3 integer,
    k_propid4 integer,
    k_propid5 integer,
    k_thickness double precision,
    k_hasdimension integer DEFAULT 0 NOT NULL,
    k_saleperiod integer DEFAULT 0 NOT NULL,
    k_weight bigint DEFAULT 0 NOT NULL,
    karmozd_per double precision DEFAULT 0 NOT NULL,
    k_webview integer DEFAULT 0 NOT NULL,
    k_note text,
    k_class text,
    k_taxcode text,
    k_taxname text,
    all_inventory double precision DEFAULT 0 NOT NULL,
    fixinventory double precision DEFAULT 0 NOT NULL,
    realinventory double precision DEFAULT 0 NOT NULL,
    q_bym double precision DEFAULT 0 NOT NULL,
    k_nuinpack double precision,
    k_metrinpack double precision,
    k_webrate double precision,
    k_webstate text,
    CONSTRAINT kalaid_check CHECK ((((k_providerkind = 'I'::text) AND (k_providercode IS NULL)) OR ((k_providerkind = 'E'::text) AND (k_type = 'EG'::text)))),
    CONSTRAINT kalaid_check1 CHECK ((((u_code2 IS NULL) AND (k_nuinbox = (0)::double precision) AND (r_unit1_2 = (0)::double precision)) OR ((u_code2 IS NOT NULL) AND (k_nuinbox > (0)::double precision)))),
    CONSTRAINT kalaid_check2 CHECK (((hastax = 1) OR ((taxrate = (0)::double precision) AND (dutyrate = (0)::double precision)))),
    CONSTRAINT kalaid_check3 CHECK ((((taxrate >= (0)::double precision) AND (taxrate <= (100)::double precision)) AND ((dutyrate >= (0)::double precision) AND (dutyrate <= (100)::double precision)) AND ((karmozd_per >= (0)::double precision) AND (karmozd_per <= (100)::double precision)))),
    CONSTRAINT kalaid_k_class_check CHECK (((k_class IS NULL) OR (k_class = ANY (ARRAY['P'::text, 'S'::text])))),
    CONSTRAINT kalaid_k_type_check CHECK ((upper(k_type) = ANY (ARRAY['GO'::text, 'PR'::text, 'MA'::text, 'SE'::text, 'EG'::text])))
)
-- next statement
CREATE TABLE kalaocode (
    k_code text NOT NULL,
    k_ocode text NOT NULL
)
-- next statement
CREATE VIEW kalacodes AS
 SELECT kalaid.k_code AS code,
    kalaid.k_code,
    'AC'::text AS role
   FROM kalaid
UNION ALL
 SELECT kalaid.barcode AS code,
    kalaid.k_code,
    'BC'::text AS role
   FROM kalaid
  WHERE (kalaid.barcode IS NOT NULL)
UNION ALL
 SELECT kalaid.k_codefani AS code,
    kalaid.k_code,
    'FC'::text AS role
   FROM kalaid
  WHERE (kalaid.k_codefani IS NOT NULL)
UNION ALL
 SELECT kalaid.k_codeuser AS code,
    kalaid.k_code,
    'UC'::text AS role
   FROM kalaid
  WHERE (kalaid.k_codeuser IS NOT NULL)
UNION ALL
 SELECT kalaocode.k_ocode AS code,
    kalaocode.k_code,
    'OC'::text AS role
   FROM kalaocode
-- next statement
CREATE TABLE kalaprices (
    kp_id bigint NOT NULL,
    k_code text NOT NULL,
    k_pricefo bigint,
    k_pricemasraf bigint
)
-- next statement
ALTER TABLE kalaprices ALTER COLUMN kp_id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME kalaprices_kp_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
)
-- next statement
CREATE TABLE kalas (
    ks_code text NOT NULL,
    ks_name text NOT NULL,
    ks_gcode integer NOT NULL,
    ks_ucode integer NOT NULL,
    ks_desc text,
    ks_prfo bigint DEFAULT 0 NOT NULL,
    ks_prkh bigint DEFAULT 0 NOT NULL,
    ks_pkarmozd double precision DEFAULT 0 NOT NULL,
    ks_usercode text,
    ks_kind text DEFAULT '2'::text NOT NULL,
    ks_isactive integer DEFAULT 1 NOT NULL,
    ks_hastax integer DEFAULT 0 NOT NULL,
    ks_taxrate double precision DEFAULT 0 NOT NULL,
    ks_dutyrate double precision DEFAULT 0 NOT NULL,
    CONSTRAINT kalas_check CHECK (((ks_prfo >= 0) AND (ks_prkh >= 0))),
    CONSTRAINT kalas_ks_kind_check CHECK ((ks_kind = ANY (ARRAY['0'::text, '1'::text, '2'::text])))
)
-- next statement
CREATE TABLE kalasector (
    mastercode text NOT NULL,
    sectorcode text NOT NULL,
    sectorrate double precision NOT NULL,
    changekind text DEFAULT 'SE'::text NOT NULL,
    masteracode text,
    sectoracode text,
    masterrate double precision DEFAULT 1 NOT NULL
)
-- next statement
CREATE TABLE ks_group (
    ks_gcode integer NOT NULL,
    ks_gname text NOT NULL
)
-- next statement
CREATE TABLE labelprint (
    row_id bigint NOT NULL,
    l_name text NOT NULL,
    l_wpage integer NOT NULL,
    l_hpage integer NOT NULL,
    l_witdh integer NOT NULL,
    l_height integer NOT NULL,
    l_ftop integer DEFAULT 0 NOT NULL,
    l_fleft integer DEFAULT 0 NOT NULL,
    l_columnno integer NOT NULL,
    l_columngap integer DEFAULT 0 NOT NULL,
    l_rowgap integer DEFAULT 0 NOT NULL,
    l_dectfont text,
    l_dectsize integer DEFAULT 0 NOT NULL,
    l_decbfont text,
    l_decbsize integer DEFAULT 0 NOT NULL,
    l_knfont text,
    l_knsize integer DEFAULT 0 NOT NULL
)
-- next statement
ALTER TABLE labelprint ALTER COLUMN row_id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME labelprint_row_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
)
-- next statement
CREATE TABLE linknewitem (
    g_code text NOT NULL
)
-- next statement
CREATE TABLE linknumber (
    linkid bigint NOT NULL,
    nukh integer,
    nufo integer,
    nubkh integer,
    nubfo integer,
    numoney integer,
    nucsc integer,
    nukh_s integer,
    nufo_s integer,
    nutillery integer,
    ds_id bigint,
    refnu text,
    refshdate text,
    refnote text,
    taxref text,
    nughabz integer,
    id_fz bigint,
    nucashierpay bigint
)
-- next statement
ALTER TABLE linknumber ALTER COLUMN linkid ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME linknumber_linkid_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
)
-- next statement
CREATE TABLE m_havaleh (
    rowid bigint NOT NULL,
    id_havaleh bigint NOT NULL,
    havaleh_rowid bigint NOT NULL,
    a_code text NOT NULL,
    k_code text NOT NULL,
    m_code text NOT NULL,
    qty double precision NOT NULL
)
-- next statement
CREATE TABLE m_resid (
    rowid bigint NOT NULL,
    id_resid bigint NOT NULL,
    resid_rowid bigint NOT NULL,
    a_code text NOT NULL,
    k_code text NOT NULL,
    m_code text NOT NULL,
    qty double precision NOT NULL
)
-- next statement
CREATE TABLE m_stocktaking (
    rowid bigint NOT NULL,
    st_id bigint NOT NULL,
    d_st_rowid bigint NOT NULL,
    a_code text NOT NULL,
    k_code text NOT NULL,
    m_code text NOT NULL,
    qty double precision DEFAULT 0 NOT NULL
)
-- next statement
ALTER TABLE m_stocktaking ALTER COLUMN rowid ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME m_stocktaking_rowid_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
)
-- next statement
CREATE TABLE manfformula (
    mfformula_id integer NOT NULL,
    mff_mastercode text NOT NULL,
    mff_acchazineh text
)
-- next statement
CREATE TABLE manfkala (
    nu_manf bigint NOT NULL,
    manf_kind text
)
-- next statement
CREATE TABLE model (
    m_code text NOT NULL,
    m_name text NOT NULL,
    m_desc text,
    maker_code text NOT NULL,
    has_color integer DEFAULT 0 NOT NULL
)
-- next statement
CREATE TABLE model_inventory (
    a_code text NOT NULL,
    k_code text NOT NULL,
    m_code text NOT NULL,
    mojodi double precision DEFAULT 0 NOT NULL
)
-- next statement
CREATE TABLE options (
    rowid integer NOT NULL,
    collaps integer DEFAULT 0 NOT NULL,
    firstsanadnum integer,
    lastsanadnum_p integer,
    lastsanadnum_t integer,
    rpbarcode_alertonmojodi integer,
    rpbarcode_alertonprice integer,
    rp_singleerroronnotfindbarcode integer,
    rp_sendautosms integer,
    dorepgactioncharge integer,
    dorepgactionfraction integer,
    gactionchargenuprint integer,
    gactionfractionnuprint integer,
    f_fo_color integer,
    f_fo_gridcolor integer,
    f_bfo_color integer,
    f_bfo_gridcolor integer,
    f_kh_color integer,
    f_kh_gridcolor integer,
    f_bkh_color integer,
    f_bkh_gridcolor integer,
    pricelist_def text,
    repaccount_bdatekind text,
    repfinance_bdatekind text,
    repinventory_bdatekind text,
    repbuysale_bdatekind text,
    repaccount_dayago integer,
    repfinance_dayago integer,
    repinventory_dayago integer,
    repbuysale_dayago integer,
    actiononillegalcreadit text,
    visuserisactive integer DEFAULT 0 NOT NULL,
    vguysdef text,
    vkaladef text,
    vaccdef text,
    vanbardef text,
    vbankdef text,
    vsandoghdef text,
    vhazinehdef text,
    vdaramaddef text,
    vdefavarez double precision,
    vdeftax double precision,
    buyerkind_defshow text,
    send_pgatewaylink integer DEFAULT 0 NOT NULL,
    pgetwayactiveid integer,
    pgetwaywithkala integer DEFAULT 0 NOT NULL,
    taxpaymenttoolson integer DEFAULT 0 NOT NULL,
    pricechecker_pr1 text,
    pricechecker_pr2 text,
    acctotalson integer DEFAULT 1 NOT NULL
)
-- next statement
CREATE TABLE options_bab (
    r_id bigint NOT NULL,
    bab_isactive integer,
    bab_scaleperfix integer,
    bab_barlen integer,
    bab_kcodesp integer,
    bab_kcodelen integer,
    bab_weightsp integer,
    bab_weightlen integer,
    bab_intsp integer,
    bab_intlen integer,
    bab_decsp integer,
    bab_declen integer,
    bab_weighthavedecimalchar integer,
    bab_weightdecimalpoint integer,
    bab_kpricesp integer,
    bab_kpricelen integer,
    bab_kpriceisrial integer,
    bab_havesumprice integer,
    bab_sumpricesp integer,
    bab_sumpricelen integer,
    bab_havediscountprice integer,
    bab_discountpricesp integer,
    bab_discountpricelen integer,
    bab_havetaxprice integer,
    bab_taxpricesp integer,
    bab_taxpricelen integer
)
-- next statement
ALTER TABLE options_bab ALTER COLUMN r_id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME options_bab_r_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
)
-- next statement
CREATE TABLE options_sms (
    r_id integer NOT NULL,
    sendkind text,
    g_username text,
    g_pass text,
    g_phonenum text,
    getwayname text,
    comportname text,
    com_baudrate integer,
    com_portspeed integer,
    com_databit integer,
    com_parity text,
    com_stopbit text
)
-- next statement
CREATE TABLE options_sms_autosend (
    r_id bigint NOT NULL,
    f_fo_autosend integer DEFAULT 0 NOT NULL,
    f_bkh_autosend integer DEFAULT 0 NOT NULL,
    d_vajh_autosend integer DEFAULT 0 NOT NULL,
    p_vajh_autosend integer DEFAULT 0 NOT NULL,
    gcard_fractionautosend integer DEFAULT 0 NOT NULL,
    gcard_chargeautosend integer DEFAULT 0 NOT NULL,
    f_store_autosend integer DEFAULT 0 NOT NULL,
    f_tillery_autosend integer DEFAULT 0 NOT NULL,
    f_tillerypoint_autosend integer DEFAULT 0 NOT NULL,
    f_storepoint_autosend integer DEFAULT 0 NOT NULL,
    f_fo_smstext text,
    f_bkh_smstext text,
    d_vajh_smstexy text,
    p_vajh_smstext text,
    f_store_smstext text,
    f_storepoint_smstext text,
    f_tillery_smstext text,
    f_tillerypoint_smstext text,
    gcard_chargesmstext text,
    gcard_fractionsmstext text,
    rpt_bedehlist_smstext text,
    rpt_billguys_smstext text,
    rpt_dcheqe_smstext text,
    rpt_aghsat_smstext text
)
-- next statement
ALTER TABLE options_sms_autosend ALTER COLUMN r_id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME options_sms_autosend_r_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
)
-- next statement
CREATE TABLE options_store (
    r_id integer NOT NULL,
    sodorewithsanad integer DEFAULT 0 NOT NULL,
    calctaxisenable integer DEFAULT 0 NOT NULL,
    autogetcashiermoneyafterclosecash integer DEFAULT 0 NOT NULL,
    p_actiononillegalcreadit text,
    buyerkind_defshow text,
    d_sandogh text,
    d_cheqe text,
    d_bon text,
    d_credit text,
    nutillerydailyrefrence integer DEFAULT 1 NOT NULL,
    ismarketmanactiveinstore integer DEFAULT 0 NOT NULL,
    coennamedispaly text,
    tmpdbkind text,
    isvisibletouchonpos integer DEFAULT 0 NOT NULL,
    s_t_motto text,
    t_motto_iv integer DEFAULT 0 NOT NULL,
    s_motto1 text,
    motto1_iv integer DEFAULT 0 NOT NULL,
    s_motto2 text,
    motto2_iv integer DEFAULT 0 NOT NULL,
    s_b_motto text,
    b_motto_iv integer DEFAULT 0 NOT NULL,
    printtitlevisible integer DEFAULT 0 NOT NULL,
    posfactorprice text,
    enablef5 integer DEFAULT 0 NOT NULL,
    onrepeatbarcode text,
    rndaftercalcautotakhfif integer DEFAULT 0 NOT NULL,
    autotakhfifrndvalue integer DEFAULT 0 NOT NULL,
    autotakhfifrndkind text,
    saveanynomusguysfactor integer DEFAULT 0 NOT NULL,
    CONSTRAINT options_store_autotakhfifrndvalue_check CHECK (((autotakhfifrndvalue >= 0) AND (autotakhfifrndvalue <= 4))),
    CONSTRAINT options_store_nutillerydailyrefrence_check CHECK (((nutillerydailyrefrence >= 0) AND (nutillerydailyrefrence <= 1000000)))
)
-- next statement
CREATE TABLE options_tillery (
    r_id bigint NOT NULL,
    sc_defcode text,
    a_defcode text,
    s_defcode text,
    ch_defcode text,
    actonrepeatbarcode text,
    calctaxisenable integer,
    ismessengeractiveintillery integer,
    ismarketmanactiveintillery integer,
    csa_scode integer,
    printeroutput text,
    fp1_printername text,
    fp2_printername text,
    fp3_printername text,
    fp1_filename text,
    fp2_filename text,
    fp3_filename text,
    fp1_nuofprint integer,
    fp2_nuofprint integer,
    fp3_nuofprint integer,
    isvisibletouchontillery integer,
    r_actiononillegalcreadit text,
    top_motto text,
    buyerkind_defshow text
)
-- next statement
ALTER TABLE options_tillery ALTER COLUMN r_id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME options_tillery_r_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
)
-- next statement
CREATE TABLE options_tscope (
    r_id bigint NOT NULL,
    babt_isactive integer DEFAULT 0 NOT NULL,
    babt_barlen integer DEFAULT 0 NOT NULL,
    babt_scopkind text,
    babt_receiptsp integer DEFAULT 0 NOT NULL,
    babt_receiptlen integer DEFAULT 0 NOT NULL,
    babt_nufactorsp integer DEFAULT 0 NOT NULL,
    babt_nufactorlen integer DEFAULT 0 NOT NULL,
    babt_devicenusp integer DEFAULT 0 NOT NULL,
    babt_devicenulen integer DEFAULT 0 NOT NULL,
    babt_boothnusp integer DEFAULT 0 NOT NULL,
    babt_boothnulen integer DEFAULT 0 NOT NULL
)
-- next statement
ALTER TABLE options_tscope ALTER COLUMN r_id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME options_tscope_r_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
)
-- next statement
CREATE TABLE options_webstore (
    r_id bigint NOT NULL,
    ws_rowid integer DEFAULT 1 NOT NULL,
    ws_sitetitle text,
    ws_sitekeyword text,
    ws_rigthpic bytea,
    ws_rigthpicimgtype text,
    ws_leftpic bytea,
    ws_leftpicimgtype text,
    ws_adstext1 text,
    ws_adstext2 text,
    ws_kalaheight double precision,
    ws_kalawidth double precision,
    ws_mintoshowkala integer DEFAULT 1,
    ws_minpricetosale bigint,
    ws_defcustcode text,
    ws_defanbarcode text,
    ws_webfactorprice text,
    ws_contact text,
    ws_aboutus text,
    ws_saleagree text,
    ws_partner text,
    ws_hostaddr text,
    ws_hostdeffolder text,
    ws_hostusername text,
    ws_hostpass text
)
-- next statement
ALTER TABLE options_webstore ALTER COLUMN r_id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME options_webstore_r_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
)
-- next statement
CREATE TABLE ou (
    ou_id bigint NOT NULL,
    ou_use_type integer NOT NULL,
    ou_kind integer NOT NULL,
    ou_acccode text NOT NULL,
    ou_def_desc text NOT NULL,
    ou_isactive integer DEFAULT 1 NOT NULL,
    ou_autocalc integer DEFAULT 0 NOT NULL,
    ou_defpercent bigint DEFAULT 0,
    ou_defprice bigint DEFAULT 0,
    ou_amalkard integer DEFAULT 0 NOT NULL,
    ou_tis text,
    CONSTRAINT ou_check CHECK ((((COALESCE(ou_defpercent, (0)::bigint) >= 0) AND (COALESCE(ou_defpercent, (0)::bigint) <= 1000000)) AND (COALESCE(ou_defprice, (0)::bigint) >= 0))),
    CONSTRAINT ou_check1 CHECK ((((ou_autocalc = 0) AND (COALESCE(ou_defpercent, (0)::bigint) = 0) AND (COALESCE(ou_defprice, (0)::bigint) = 0)) OR ((ou_autocalc = 1) AND (ou_use_type = 1) AND (((COALESCE(ou_defpercent, (0)::bigint) > 0) AND (COALESCE(ou_defprice, (0)::bigint) = 0)) OR ((COALESCE(ou_defpercent, (0)::bigint) = 0) AND (COALESCE(ou_defprice, (0)::bigint) > 0)))))),
    CONSTRAINT ou_ou_def_desc_check CHECK ((ou_def_desc <> ''::text)),
    CONSTRAINT ou_ou_kind_check CHECK ((ou_kind = ANY (ARRAY[0, 1]))),
    CONSTRAINT ou_ou_use_type_check CHECK (((ou_use_type >= 0) AND (ou_use_type <= 4)))
)
-- next statement
ALTER TABLE ou ALTER COLUMN ou_id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME ou_ou_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
)
-- next statement
CREATE TABLE oz_option (
    r_id bigint NOT NULL,
    ozcode text,
    ozname text,
    ozuser text,
    ozpass text,
    crstaticip text,
    crport text,
    atronstart integer,
    atronfinish integer,
    oz_anbarid text,
    oz_cntcode text,
    ozlaststate text,
    ozlstatereason text,
    ozautosyncminute integer,
    ozcantransdata integer,
    ozlastautosynctime text
)
-- next statement
ALTER TABLE oz_option ALTER COLUMN r_id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME oz_option_r_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
)
-- next statement
CREATE TABLE p_laststatuswork (
    ls_id integer NOT NULL,
    ls_name text NOT NULL
)
-- next statement
CREATE TABLE personnel (
    p_code text NOT NULL,
    p_name text NOT NULL,
    p_fname text,
    p_ncode text,
    p_tel text,
    p_mobile text,
    p_add text,
    p_bdate text,
    p_edate text,
    p_fwdate text,
    p_s_taahol integer,
    p_s_timeshift integer,
    p_isactice integer DEFAULT 1 NOT NULL,
    p_lastworkstatus integer,
    p_issuecode text,
    p_childno integer,
    p_sex integer,
    p_nation text,
    p_salaryrate bigint DEFAULT 0 NOT NULL,
    p_ismarketman integer DEFAULT 0 NOT NULL,
    p_marketmandefvalue double precision,
    p_ismessenger integer DEFAULT 0 NOT NULL
)
-- next statement
CREATE TABLE personnel_acc (
    personnel_code text NOT NULL,
    p_code text NOT NULL,
    acc_code text NOT NULL
)
-- next statement
CREATE TABLE pos_basket (
    b_rowid bigint NOT NULL,
    pr_row_id integer NOT NULL,
    k_code text NOT NULL,
    k_qty double precision DEFAULT 0 NOT NULL,
    k_price bigint DEFAULT 0 NOT NULL
)
-- next statement
ALTER TABLE pos_basket ALTER COLUMN b_rowid ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME pos_basket_b_rowid_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
)
-- next statement
CREATE TABLE pos_bvajh (
    pbv_rowid bigint NOT NULL,
    psh_id integer NOT NULL,
    hbfo_id bigint NOT NULL,
    pbv_cash_code text NOT NULL,
    pbv_cashier_code text NOT NULL,
    pbv_price bigint NOT NULL,
    pbv_date text,
    pbv_dtacc text,
    pbv_desc text,
    is_waste integer DEFAULT 0 NOT NULL
)
-- next statement
ALTER TABLE pos_bvajh ALTER COLUMN pbv_rowid ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME pos_bvajh_pbv_rowid_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
)
-- next statement
CREATE TABLE pos_key_redifinition (
    row_id integer NOT NULL,
    pos_keytitle text,
    pos_keycode text,
    p_basketname text,
    pos_isbasket integer DEFAULT 0 NOT NULL,
    b_formaulable integer DEFAULT 0 NOT NULL,
    b_takhfifable integer DEFAULT 0 NOT NULL
)
-- next statement
CREATE TABLE pos_shiftd (
    psh_rowid bigint NOT NULL,
    psh_hid integer NOT NULL,
    ch_code text NOT NULL,
    chr_code text NOT NULL,
    closetime text,
    fo_nudinsanad integer,
    bfo_nudinsanad integer,
    tot_fo bigint,
    tot_bfo bigint,
    tot_takhfif bigint,
    tot_af bigint,
    tot_ka bigint,
    p_bedehkar bigint,
    fo_nugetvajh integer,
    stocnt integer DEFAULT 0 NOT NULL,
    stocntdate text,
    cntfoactid bigint,
    cntbfoactid bigint
)
-- next statement
ALTER TABLE pos_shiftd ALTER COLUMN psh_rowid ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME pos_shiftd_psh_rowid_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
)
-- next statement
CREATE TABLE pos_shifth (
    psh_id integer NOT NULL,
    psh_code text,
    psh_desc text,
    ps_drowid integer,
    shiftdate text,
    opentatdate text,
    openattime text,
    closeatdate text,
    closeattime text
)
-- next statement
CREATE TABLE pos_shiftvajh (
    pshv_rowid bigint NOT NULL,
    psh_hid integer NOT NULL,
    ch_code text NOT NULL,
    chr_code text NOT NULL,
    cs_acccode text NOT NULL,
    saybychrnumber integer DEFAULT 0 NOT NULL,
    saybychramount bigint DEFAULT 0 NOT NULL,
    handypaytochr bigint DEFAULT 0 NOT NULL,
    handygetazchr bigint DEFAULT 0 NOT NULL,
    sysnumbergetvajh integer DEFAULT 0 NOT NULL,
    sysamountgetvajh bigint DEFAULT 0 NOT NULL,
    sysnumberpayvajh integer DEFAULT 0 NOT NULL,
    sysamountpayvajh bigint DEFAULT 0 NOT NULL,
    chrrealvajh bigint DEFAULT 0 NOT NULL,
    diffvalue bigint DEFAULT 0 NOT NULL,
    sysfinalvalue bigint DEFAULT 0 NOT NULL
)
-- next statement
ALTER TABLE pos_shiftvajh ALTER COLUMN pshv_rowid ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME pos_shiftvajh_pshv_rowid_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
)
-- next statement
CREATE TABLE pos_vajh (
    pv_rowid bigint NOT NULL,
    r_id bigint NOT NULL,
    pv_kind integer NOT NULL,
    pv_price bigint NOT NULL,
    pv_date text,
    pv_shdate text,
    pv_desc text,
    pv_dtacc text,
    pv_seacc text,
    pv_serial text,
    pv_jary text,
    pv_place text,
    pv_city text,
    pv_sayad text,
    pv_usercode text,
    pv_barcode text,
    pv_check integer DEFAULT 0 NOT NULL,
    pos_rid bigint,
    CONSTRAINT pos_vajh_pv_kind_check CHECK ((pv_kind = ANY (ARRAY[0, 1, 4]))),
    CONSTRAINT pos_vajh_pv_price_check CHECK ((pv_price > 0))
)
-- next statement
CREATE TABLE pos_workshift (
    row_id bigint NOT NULL,
    ps_drowid integer NOT NULL,
    chr_id integer NOT NULL,
    ch_id integer NOT NULL,
    ps_isactive integer DEFAULT 1 NOT NULL
)
-- next statement
ALTER TABLE pos_workshift ALTER COLUMN row_id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME pos_workshift_row_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
)
-- next statement
CREATE TABLE pr_historylog (
    rid bigint NOT NULL,
    k_code text NOT NULL,
    ucode text,
    ch_date text NOT NULL,
    ch_time text NOT NULL,
    oldprkh bigint,
    oldprfo bigint,
    oldprre bigint,
    oldprf2 bigint,
    oldprf3 bigint,
    oldprf4 bigint,
    oldprf5 bigint
)
-- next statement
ALTER TABLE pr_historylog ALTER COLUMN rid ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME pr_historylog_rid_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
)
-- next statement
CREATE TABLE rpt_bill_d (
    rep_kind text NOT NULL,
    item_code integer NOT NULL,
    item_pcode text NOT NULL,
    acc_code text NOT NULL,
    kind_mandeh integer DEFAULT 0 NOT NULL,
    can_del integer DEFAULT 1 NOT NULL,
    sort_nu integer NOT NULL,
    item_name text
)
-- next statement
CREATE TABLE rpt_bill_h (
    repkind text NOT NULL,
    item_pcode text NOT NULL,
    item_name text,
    mandeh_kind integer DEFAULT 0 NOT NULL,
    visible integer DEFAULT 1 NOT NULL
)
-- next statement
CREATE TABLE rts_balancekind (
    cb_id integer NOT NULL,
    cb_name text NOT NULL,
    dvajhkind_id integer DEFAULT 1 NOT NULL,
    gg_id integer,
    affectby text,
    affectvalue bigint DEFAULT 0 NOT NULL
)
-- next statement
CREATE TABLE s_havaleh (
    rowid bigint NOT NULL,
    id_havaleh bigint NOT NULL,
    havaleh_rowid bigint NOT NULL,
    a_code text NOT NULL,
    k_code text NOT NULL,
    serialnu text NOT NULL,
    bwar text,
    ewar text
)
-- next statement
CREATE TABLE s_inventory (
    a_code text NOT NULL,
    k_code text NOT NULL,
    serialnu text NOT NULL,
    mojodi double precision DEFAULT 0 NOT NULL,
    bwar text,
    ewar text
)
-- next statement
CREATE TABLE s_resid (
    rowid bigint NOT NULL,
    id_resid bigint NOT NULL,
    resid_rowid bigint NOT NULL,
    a_code text NOT NULL,
    k_code text NOT NULL,
    serialnu text NOT NULL,
    bwar text,
    ewar text
)
-- next statement
CREATE TABLE s_stocktaking (
    rowid bigint NOT NULL,
    st_id bigint NOT NULL,
    d_st_rowid bigint NOT NULL,
    a_code text NOT NULL,
    k_code text NOT NULL,
    serialnu text NOT NULL,
    bwar text,
    ewar text
)
-- next statement
ALTER TABLE s_stocktaking ALTER COLUMN rowid ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME s_stocktaking_rowid_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
)
-- next statement
CREATE TABLE sahamdaran (
    sh_code text NOT NULL,
    sh_name text NOT NULL,
    sh_ncode text,
    sh_desc text,
    sh_mobile text,
    sh_tel text,
    sh_add text
)
-- next statement
CREATE TABLE sahamdaran_acc (
    sh_code text NOT NULL,
    p_code text NOT NULL,
    acc_code text NOT NULL
)
-- next statement
CREATE TABLE salecondition_d (
    scd_id bigint NOT NULL,
    hid integer NOT NULL,
    k_code text NOT NULL
)
-- next statement
ALTER TABLE salecondition_d ALTER COLUMN scd_id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME salecondition_d_scd_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
)
-- next statement
CREATE TABLE salecondition_h (
    sch_id bigint NOT NULL,
    sch_name text,
    sch_active integer DEFAULT 0 NOT NULL,
    sch_azdate text NOT NULL
)
-- next statement
ALTER TABLE salecondition_h ALTER COLUMN sch_id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME salecondition_h_sch_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
)
-- next statement
CREATE TABLE sanad2 (
    id bigint NOT NULL,
    num integer NOT NULL,
    acc_code text NOT NULL,
    type integer NOT NULL,
    bedeh bigint DEFAULT 0 NOT NULL,
    bestan bigint DEFAULT 0 NOT NULL,
    note text,
    comment text,
    expensecenter text,
    edit_flag integer DEFAULT 0 NOT NULL,
    auto_create integer DEFAULT 0 NOT NULL,
    act_code bigint,
    tarikh text,
    CONSTRAINT sanad2_check CHECK ((((type = 0) AND (bedeh > 0) AND (bestan = 0)) OR ((type = 1) AND (bestan > 0) AND (bedeh = 0))))
)
WITH (fillfactor='90')
-- next statement
ALTER TABLE sanad2 ALTER COLUMN id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME sanad2_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
)
-- next statement
ALTER TABLE sanad ALTER COLUMN id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME sanad_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
)
-- next statement
CREATE TABLE sandogh (
    s_code text NOT NULL,
    s_name text NOT NULL,
    s_note text,
    s_acc_code text,
    s_bymojody bigint,
    s_l_balance bigint
)
-- next statement
CREATE TABLE sazandeh (
    sz_id bigint NOT NULL,
    m_code text NOT NULL,
    sz_name text NOT NULL,
    sz_b_name text,
    sz_pic bytea,
    sz_pictype text,
    CONSTRAINT sazandeh_m_code_check CHECK ((length(m_code) = 8)),
    CONSTRAINT sazandeh_sz_pictype_check CHECK (((sz_pictype IS NULL) OR (sz_pictype = ANY (ARRAY['jpg'::text, 'png'::text, 'gif'::text, 'bmp'::text]))))
)
-- next statement
ALTER TABLE sazandeh ALTER COLUMN sz_id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME sazandeh_sz_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
)
-- next statement
CREATE TABLE shortcut (
    shortid integer NOT NULL,
    menuname text,
    keychar text,
    keyvalue integer,
    isctrl integer DEFAULT 0 NOT NULL,
    isshift integer DEFAULT 0 NOT NULL,
    isalt integer DEFAULT 0 NOT NULL,
    isreadonly integer DEFAULT 0 NOT NULL
)
-- next statement
CREATE TABLE special_voucher (
    sv_id bigint NOT NULL,
    a_num integer NOT NULL,
    m_num integer NOT NULL,
    linkid bigint,
    s_date text,
    s_desc text,
    s_type text NOT NULL,
    s_type_kind text
)
-- next statement
ALTER TABLE special_voucher ALTER COLUMN sv_id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME special_voucher_sv_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
)
-- next statement
CREATE TABLE taraz_day (
    acc_code character varying(20) NOT NULL,
    uday character varying(10) NOT NULL,
    bedeh bigint DEFAULT 0 NOT NULL,
    bestan bigint DEFAULT 0 NOT NULL,
    linecount integer DEFAULT 0 NOT NULL
)
-- next statement
CREATE TABLE taraz_month (
    acc_code character varying(20) NOT NULL,
    ym character(7) NOT NULL,
    fiexd integer NOT NULL,
    bedeh bigint DEFAULT 0 NOT NULL,
    bestan bigint DEFAULT 0 NOT NULL
)
-- next statement
CREATE TABLE taraz_month2 (
    acc_code character varying(20) NOT NULL,
    ym character(7) NOT NULL,
    fiexd integer NOT NULL,
    bedeh bigint DEFAULT 0 NOT NULL,
    bestan bigint DEFAULT 0 NOT NULL
)
-- next statement
CREATE TABLE taraz_smonth (
    acc_code character varying(20) NOT NULL,
    sm character(7) NOT NULL,
    bedeh bigint DEFAULT 0 NOT NULL,
    bestan bigint DEFAULT 0 NOT NULL
)
-- next statement
CREATE TABLE task_recu (
    tr_id integer NOT NULL,
    rc_isactive integer DEFAULT 0 NOT NULL,
    rc_kind text,
    rc_every integer DEFAULT 0 NOT NULL,
    rc_everyday integer DEFAULT 0 NOT NULL,
    rc_day_sa integer DEFAULT 0 NOT NULL,
    rc_day_sun integer DEFAULT 0 NOT NULL,
    rc_day_mo integer DEFAULT 0 NOT NULL,
    rc_day_tu integer DEFAULT 0 NOT NULL,
    rc_day_we integer DEFAULT 0 NOT NULL,
    rc_day_th integer DEFAULT 0 NOT NULL,
    rc_day_fr integer DEFAULT 0 NOT NULL
)
-- next statement
CREATE TABLE taskremider (
    rowid bigint NOT NULL,
    usercode integer NOT NULL,
    tr_desc text,
    tr_begindate text,
    tr_duedate text,
    tr_time text,
    tr_status text,
    tr_priority text,
    tr_riminder integer DEFAULT 0 NOT NULL,
    tr_riminderalarm text,
    tr_detail text
)
-- next statement
ALTER TABLE taskremider ALTER COLUMN rowid ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME taskremider_rowid_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
)
-- next statement
CREATE TABLE taxcity (
    citycode integer NOT NULL,
    cityname text NOT NULL,
    ostancode integer
)
-- next statement
CREATE TABLE telephone (
    autoid bigint NOT NULL,
    guys_code text,
    name text,
    bierthdate text,
    tel_1 text,
    tel_2 text,
    mobile text,
    fax text,
    site text,
    mail text,
    company text,
    title text,
    job_title text,
    tel_comany text,
    company_add text,
    tel_home text,
    home_add text,
    note text
)
-- next statement
ALTER TABLE telephone ALTER COLUMN autoid ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME telephone_autoid_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
)
-- next statement
CREATE TABLE tgh_dghest (
    gh_rowid bigint NOT NULL,
    gh_hrowid bigint NOT NULL,
    gh_ghestnu integer NOT NULL,
    gh_ghestfdate text NOT NULL,
    gh_ghestdate text,
    gh_ghestdesc text,
    gh_ghestprice bigint DEFAULT 0 NOT NULL,
    gh_ghestmande bigint DEFAULT 0 NOT NULL,
    gh_gheststatus text DEFAULT 'NP'::text NOT NULL
)
-- next statement
ALTER TABLE tgh_dghest ALTER COLUMN gh_rowid ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME tgh_dghest_gh_rowid_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
)
-- next statement
CREATE TABLE tgh_hghest (
    hgh_rowid bigint NOT NULL,
    hgh_nu bigint NOT NULL,
    hgh_guycode text NOT NULL,
    hgh_desc text
)
-- next statement
ALTER TABLE tgh_hghest ALTER COLUMN hgh_rowid ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME tgh_hghest_hgh_rowid_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
)
-- next statement
CREATE TABLE tillerydiscount_d (
    rowid bigint NOT NULL,
    rd_id integer NOT NULL,
    rd_kcode text NOT NULL,
    rd_freekind integer DEFAULT 0 NOT NULL,
    rd_freeqty bigint DEFAULT 0 NOT NULL
)
-- next statement
ALTER TABLE tillerydiscount_d ALTER COLUMN rowid ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME tillerydiscount_d_rowid_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
)
-- next statement
CREATE TABLE tillerydiscount_h (
    rd_id integer NOT NULL,
    dis_note text NOT NULL,
    dis_isactive integer DEFAULT 1 NOT NULL,
    dis_fromdate text NOT NULL,
    dis_todate text NOT NULL,
    dis_fromtime text DEFAULT '00:01:00'::text NOT NULL,
    dis_totime text DEFAULT '23:59:00'::text NOT NULL,
    dis_kindofkala text NOT NULL,
    dis_freekind integer DEFAULT 0 NOT NULL,
    dis_freeqty bigint DEFAULT 0 NOT NULL,
    dis_priority integer DEFAULT 0 NOT NULL
)
-- next statement
CREATE TABLE tlo_dloan (
    l_drowid bigint NOT NULL,
    l_hrowid bigint NOT NULL,
    l_ghestnu integer NOT NULL,
    l_ghestfdate text NOT NULL,
    l_ghestdate text,
    l_ghestdesc text,
    l_ghestprice bigint DEFAULT 0 NOT NULL,
    l_gheststatus text DEFAULT 'NP'::text NOT NULL
)
-- next statement
ALTER TABLE tlo_dloan ALTER COLUMN l_drowid ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME tlo_dloan_l_drowid_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
)
-- next statement
CREATE TABLE tlo_hloan (
    l_hrowid bigint NOT NULL,
    l_nu bigint NOT NULL,
    l_desc text,
    l_value bigint DEFAULT 0 NOT NULL,
    l_interest bigint DEFAULT 0 NOT NULL,
    l_sumdaryaftee bigint DEFAULT 0 NOT NULL,
    lenderacc text
)
-- next statement
ALTER TABLE tlo_hloan ALTER COLUMN l_hrowid ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME tlo_hloan_l_hrowid_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
)
-- next statement
CREATE TABLE tmp_color (
    rowid bigint NOT NULL,
    model_rowid bigint DEFAULT 0 NOT NULL,
    tmpheader_id bigint NOT NULL,
    a_code text NOT NULL,
    k_code text NOT NULL,
    m_code text NOT NULL,
    c_code text NOT NULL,
    qty double precision DEFAULT 0 NOT NULL
)
-- next statement
CREATE TABLE tmp_correction (
    tmpid bigint NOT NULL,
    f_kind integer NOT NULL,
    linkid bigint NOT NULL,
    version bigint DEFAULT 0 NOT NULL
)
-- next statement
CREATE TABLE tmp_exp (
    autoid bigint NOT NULL,
    tmpheader_id bigint NOT NULL,
    tmpdetail_rowid bigint DEFAULT 0 NOT NULL,
    a_code text NOT NULL,
    k_code text NOT NULL,
    batchno text NOT NULL,
    manu_date text,
    manu_shdate text,
    exp_date text,
    exp_shdate text,
    qty double precision DEFAULT 0 NOT NULL,
    exp_note text
)
-- next statement
CREATE TABLE tmp_model (
    autoid bigint NOT NULL,
    tmpheader_id bigint NOT NULL,
    tmpdetail_rowid bigint DEFAULT 0 NOT NULL,
    a_code text NOT NULL,
    k_code text NOT NULL,
    m_code text NOT NULL,
    qty double precision DEFAULT 0 NOT NULL
)
-- next statement
CREATE TABLE tmp_serial (
    autoid bigint NOT NULL,
    tmpheader_id bigint NOT NULL,
    tmpdetail_rowid bigint DEFAULT 0 NOT NULL,
    a_code text NOT NULL,
    k_code text NOT NULL,
    serialnu text NOT NULL,
    bwar text,
    ewar text
)
-- next statement
CREATE TABLE tmpd_fs (
    d_fs_rowid bigint NOT NULL,
    d_fs_id bigint NOT NULL,
    ks_code text NOT NULL,
    ks_note text,
    ks_qty double precision DEFAULT 0 NOT NULL,
    ks_price bigint DEFAULT 0 NOT NULL,
    ks_takhfif bigint DEFAULT 0 NOT NULL,
    ks_tax bigint DEFAULT 0 NOT NULL,
    ks_duty bigint DEFAULT 0 NOT NULL,
    ks_sumprice bigint DEFAULT 0 NOT NULL,
    ks_desc text
)
-- next statement
CREATE TABLE tmpd_vb (
    h_id bigint NOT NULL,
    autoid_itemvb bigint NOT NULL,
    bank_shdate text,
    bank_sanad_nu text,
    bank_desc text,
    verify_desc text
)
-- next statement
CREATE TABLE tmpdcsc (
    tmpdcsc_id bigint NOT NULL,
    cscid bigint NOT NULL,
    ch_autoid bigint NOT NULL,
    new_status integer NOT NULL,
    ch_dtacccode text,
    ch_csc_note text,
    csccostprice bigint,
    csccostdesc text,
    csccostacc text
)
-- next statement
ALTER TABLE tmpdcsc ALTER COLUMN tmpdcsc_id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME tmpdcsc_tmpdcsc_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
)
-- next statement
CREATE TABLE tmpdfactor (
    rowid bigint NOT NULL,
    id bigint NOT NULL,
    k_kind text DEFAULT 'F'::text NOT NULL,
    a_code text NOT NULL,
    k_code text NOT NULL,
    k_desc text,
    k_qty1 double precision DEFAULT 0 NOT NULL,
    k_qty2 double precision DEFAULT 0 NOT NULL,
    price bigint DEFAULT 0 NOT NULL,
    takhfif bigint DEFAULT 0 NOT NULL,
    sum_price bigint DEFAULT 0 NOT NULL,
    k_profit bigint DEFAULT 0 NOT NULL,
    k_tax bigint DEFAULT 0 NOT NULL,
    k_duty bigint DEFAULT 0 NOT NULL,
    hazineh bigint DEFAULT 0 NOT NULL,
    ctrmojodi integer DEFAULT 0 NOT NULL,
    k_width double precision DEFAULT 0 NOT NULL,
    k_height double precision DEFAULT 0 NOT NULL,
    k_num double precision DEFAULT 0 NOT NULL,
    k_weight double precision DEFAULT 0 NOT NULL,
    kaward_pid bigint,
    CONSTRAINT tmpdfactor_k_kind_check CHECK ((k_kind = ANY (ARRAY['F'::text, 'A'::text])))
)
-- next statement
CREATE TABLE tmpdinflow (
    tmpdinflow_id bigint NOT NULL,
    cscid bigint NOT NULL,
    ch_autoid bigint NOT NULL,
    if_nuresid text,
    if_date text,
    bankcode text,
    ch_place integer DEFAULT 0 NOT NULL,
    actiontype text,
    actionexpense bigint DEFAULT 0 NOT NULL,
    expensedesc text,
    actiondate text,
    CONSTRAINT tmpdinflow_actionexpense_check CHECK ((actionexpense >= 0))
)
-- next statement
ALTER TABLE tmpdinflow ALTER COLUMN tmpdinflow_id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME tmpdinflow_tmpdinflow_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
)
-- next statement
CREATE TABLE tmpdvajh (
    v_sysno bigint NOT NULL,
    v_id bigint NOT NULL,
    v_kind text NOT NULL,
    v_price bigint NOT NULL,
    v_date text,
    v_desc text,
    v_no text,
    se_acc text,
    dt_acc text,
    ch_jary text,
    ch_place text,
    ch_usercode text,
    ch_p_accbank text,
    ch_sayad text,
    ch_city text,
    ch_ozname text,
    ch_ozcode text,
    autoid_selectedexistscheqe bigint,
    t_ps_autoid bigint,
    t_fs_autoid bigint,
    bank_cost bigint,
    CONSTRAINT tmpdvajh_bank_cost_check CHECK (((bank_cost IS NULL) OR (bank_cost > 0))),
    CONSTRAINT tmpdvajh_v_kind_check CHECK ((v_kind = ANY (ARRAY['0'::text, '1'::text, '2'::text, '3'::text, '4'::text]))),
    CONSTRAINT tmpdvajh_v_price_check CHECK ((v_price > 0))
)
-- next statement
ALTER TABLE tmpdvajh ALTER COLUMN v_sysno ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME tmpdvajh_v_sysno_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
)
-- next statement
CREATE TABLE tmpfkarmozd (
    rowid bigint NOT NULL,
    h_id bigint NOT NULL,
    v_code text NOT NULL,
    v_agreeid bigint,
    k_price bigint DEFAULT 0 NOT NULL,
    k_sanaddesc text,
    shapeofsabt text
)
-- next statement
ALTER TABLE tmpfkarmozd ALTER COLUMN rowid ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME tmpfkarmozd_rowid_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
)
-- next statement
CREATE TABLE tmpfo_vajh (
    tfv_id bigint NOT NULL,
    id_vajh bigint NOT NULL,
    nu_fo bigint,
    tmpfo_id bigint,
    howmoney bigint DEFAULT 0 NOT NULL,
    CONSTRAINT tmpfo_vajh_howmoney_check CHECK ((howmoney >= 0))
)
-- next statement
ALTER TABLE tmpfo_vajh ALTER COLUMN tfv_id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME tmpfo_vajh_tfv_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
)
-- next statement
CREATE TABLE tmpfou (
    rowid bigint NOT NULL,
    h_id bigint NOT NULL,
    ou_id bigint NOT NULL,
    ou_price bigint DEFAULT 0 NOT NULL,
    ou_sanaddesc text NOT NULL,
    ou_defkind integer,
    ou_defvalue bigint,
    ou_kind integer,
    npointid bigint,
    susedpoint double precision
)
-- next statement
ALTER TABLE tmpfou ALTER COLUMN rowid ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME tmpfou_rowid_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
)
-- next statement
CREATE TABLE tmpghabzersal (
    autoid bigint NOT NULL,
    tmpheader_id bigint NOT NULL,
    tmpdetail_rowid bigint DEFAULT 0 NOT NULL,
    a_code text NOT NULL,
    k_code text NOT NULL,
    k_qty1 double precision DEFAULT 0 NOT NULL,
    hdate text,
    drivername text,
    carname text,
    carnu text,
    note text,
    baskoll_nu text,
    extra1 text,
    extra2 text,
    extra3 text
)
-- next statement
CREATE TABLE tmph_fs (
    fs_id bigint NOT NULL,
    fs_nu bigint,
    fs_numoney bigint,
    fs_date text,
    fs_items integer DEFAULT 0 NOT NULL,
    fs_kind text NOT NULL,
    fs_acctarafhesab text,
    fs_note text,
    fs_desc text,
    fs_ktakhfif bigint DEFAULT 0 NOT NULL,
    fs_sum_tax bigint DEFAULT 0 NOT NULL,
    fs_takhfif bigint DEFAULT 0 NOT NULL,
    fs_sumprice bigint DEFAULT 0 NOT NULL,
    fs_totprice bigint DEFAULT 0 NOT NULL,
    refnu text,
    refnote text,
    refdate text,
    marketmanprice bigint DEFAULT 0 NOT NULL,
    marketmandesc text,
    pcode_marketman text,
    exc_code text,
    source_version bigint DEFAULT 0 NOT NULL,
    holder_session integer
)
-- next statement
CREATE TABLE tmph_vb (
    id_bankverify bigint NOT NULL,
    nu_bankverify integer,
    type_bankverify integer DEFAULT 0 NOT NULL,
    user_bankverify text,
    items_bankverify integer DEFAULT 0 NOT NULL,
    price_bankverify bigint DEFAULT 0 NOT NULL,
    date_bankverify text,
    desc_bankverify text
)
-- next statement
ALTER TABLE tmph_vb ALTER COLUMN id_bankverify ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME tmph_vb_id_bankverify_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
)
-- next statement
CREATE TABLE tmphcsc (
    id_csc bigint NOT NULL,
    kindoftmp integer DEFAULT 4 NOT NULL,
    typetemp integer DEFAULT 1 NOT NULL,
    csckind integer,
    nu_csc bigint,
    csc_items integer DEFAULT 0 NOT NULL,
    sumprice bigint DEFAULT 0 NOT NULL,
    cscdate text,
    cscdesc text
)
-- next statement
ALTER TABLE tmphcsc ALTER COLUMN id_csc ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME tmphcsc_id_csc_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
)
-- next statement
CREATE TABLE tmphfactor (
    id bigint NOT NULL,
    nufactor bigint,
    items integer DEFAULT 0 NOT NULL,
    sum_price bigint DEFAULT 0 NOT NULL,
    sum_takhfif bigint DEFAULT 0 NOT NULL,
    un_takhfif bigint DEFAULT 0 NOT NULL,
    tot_takhfif bigint DEFAULT 0 NOT NULL,
    tot_price bigint DEFAULT 0 NOT NULL,
    sum_tax bigint DEFAULT 0 NOT NULL,
    sum_profit bigint DEFAULT 0 NOT NULL,
    sum_kahandeh bigint DEFAULT 0 NOT NULL,
    sum_afzayandeh bigint DEFAULT 0 NOT NULL,
    sum_karmozd bigint DEFAULT 0 NOT NULL,
    pr_haz_haml bigint DEFAULT 0 NOT NULL,
    divided_kind_haz_haml integer DEFAULT 0 NOT NULL,
    tarikh_faktor text,
    tmph_time text,
    note text,
    tdesc text,
    numoney bigint,
    nughabz bigint,
    s_a_num bigint,
    recive_name text,
    trans_name text,
    usance text,
    refnu text,
    refnote text,
    refshdate text,
    taxref text,
    number_bar text,
    marketmanprice bigint DEFAULT 0 NOT NULL,
    pcode_marketman text,
    marketmandesc text,
    pcode_messenger text,
    acccode_hazfactor text,
    exc_code text,
    ch_code text,
    chr_code text,
    creator_user text,
    creator_session integer,
    holder_session integer,
    psh_id integer,
    src_r_id bigint
)
-- next statement
CREATE TABLE tmphvajh (
    id_vajh bigint NOT NULL,
    type_vajh integer NOT NULL,
    acc_tarafhesab text,
    sum_naghd bigint DEFAULT 0 NOT NULL,
    sum_cheqe bigint DEFAULT 0 NOT NULL,
    sum_odat bigint DEFAULT 0 NOT NULL,
    sum_vosol bigint DEFAULT 0 NOT NULL,
    sum_credit bigint DEFAULT 0 NOT NULL,
    takhfif bigint DEFAULT 0 NOT NULL,
    items_vajh integer DEFAULT 0 NOT NULL,
    tot_vajh bigint DEFAULT 0 NOT NULL,
    tarikh_vajh text,
    note_vajh text,
    refnu text,
    refnote text,
    refshdate text,
    nu_linkid bigint,
    nu_vajh bigint,
    s_a_num bigint,
    src_id_vajh bigint,
    CONSTRAINT tmphvajh_takhfif_check CHECK ((takhfif >= 0)),
    CONSTRAINT tmphvajh_type_vajh_check CHECK ((type_vajh = ANY (ARRAY[0, 1])))
)
-- next statement
ALTER TABLE tmphvajh ALTER COLUMN id_vajh ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME tmphvajh_id_vajh_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
)
-- next statement
CREATE TABLE tmpprintlabel (
    sessionid integer NOT NULL,
    l_row integer NOT NULL,
    l_kcode text NOT NULL,
    l_barcode text NOT NULL,
    l_num integer NOT NULL,
    CONSTRAINT tmpprintlabel_l_num_check CHECK ((l_num > 0))
)
-- next statement
CREATE TABLE touchkeygroup (
    tkg_gid integer NOT NULL,
    tkg_gname text NOT NULL
)
-- next statement
CREATE TABLE touchkeykala (
    tkk_rid bigint NOT NULL,
    group_id integer NOT NULL,
    k_code text,
    k_qty double precision DEFAULT 0 NOT NULL
)
-- next statement
ALTER TABLE touchkeykala ALTER COLUMN tkk_rid ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME touchkeykala_tkk_rid_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
)
-- next statement
CREATE TABLE transanbar (
    t_id bigint NOT NULL,
    ha_nu bigint NOT NULL,
    ha_id bigint NOT NULL,
    re_nu bigint NOT NULL,
    re_id bigint NOT NULL,
    s_acode text NOT NULL,
    d_acode text NOT NULL,
    t_sabtdate text NOT NULL,
    t_note text,
    creator_user text,
    CONSTRAINT transanbar_check CHECK ((s_acode <> d_acode))
)
-- next statement
CREATE TABLE treasury_openline (
    t_kind text NOT NULL,
    t_code text NOT NULL,
    sanad_id bigint NOT NULL
)
-- next statement
CREATE TABLE unit1 (
    u_code1 integer NOT NULL,
    name text NOT NULL,
    pointflag integer DEFAULT 0 NOT NULL,
    tax_unitid text
)
-- next statement
CREATE TABLE users (
    user_code integer NOT NULL,
    user_famil text,
    user_name text NOT NULL,
    user_pass text,
    gw_code integer,
    user_active integer DEFAULT 1 NOT NULL,
    user_note text,
    user_isdelete integer DEFAULT 0 NOT NULL,
    cu_maxvaluetoconfirm bigint,
    vi_kala text,
    vi_guys text,
    vi_anbar text,
    vi_acc text,
    vi_bank text,
    vi_hazineh text,
    vi_sandogh text,
    vi_daramad text
)
-- next statement
CREATE TABLE usersactivity (
    rowid bigint NOT NULL,
    db_userid integer NOT NULL,
    ac_date text NOT NULL,
    ac_time text NOT NULL,
    ac_kind integer NOT NULL,
    ac_desc text,
    ref_nu text
)
-- next statement
ALTER TABLE usersactivity ALTER COLUMN rowid ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME usersactivity_rowid_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
)
-- next statement
CREATE VIEW v_groh AS
 SELECT accounting_code.acc_code,
    accounting_code.acc_name,
    accounting_code.bedeh,
    accounting_code.bestan,
    accounting_code.acc_type,
    accounting_code.status,
    accounting_code.desc_in_sanad,
    accounting_code.l_bedeh,
    accounting_code.l_bestan,
    accounting_code.can_child,
    accounting_code.readonly,
    accounting_code.p_code
   FROM accounting_code
  WHERE (accounting_code.acc_level = 1)
-- next statement
CREATE VIEW v_koll AS
 SELECT accounting_code.acc_code,
    accounting_code.acc_name,
    accounting_code.bedeh,
    accounting_code.bestan,
    accounting_code.acc_type,
    accounting_code.status,
    accounting_code.desc_in_sanad,
    accounting_code.l_bedeh,
    accounting_code.l_bestan,
    accounting_code.can_child,
    accounting_code.readonly,
    accounting_code.p_code
   FROM accounting_code
  WHERE (accounting_code.acc_level = 2)
-- next statement
CREATE VIEW v_moein AS
 SELECT accounting_code.acc_code,
    accounting_code.acc_name,
    accounting_code.bedeh,
    accounting_code.bestan,
    accounting_code.acc_type,
    accounting_code.status,
    accounting_code.desc_in_sanad,
    accounting_code.l_bedeh,
    accounting_code.l_bestan,
    accounting_code.can_child,
    accounting_code.readonly,
    accounting_code.p_code
   FROM accounting_code
  WHERE (accounting_code.acc_level = 3)
-- next statement
CREATE VIEW v_tafzil AS
 SELECT accounting_code.acc_code,
    accounting_code.acc_name,
    accounting_code.bedeh,
    accounting_code.bestan,
    accounting_code.acc_type,
    accounting_code.status,
    accounting_code.desc_in_sanad,
    accounting_code.l_bedeh,
    accounting_code.l_bestan,
    accounting_code.can_child,
    accounting_code.readonly,
    accounting_code.p_code
   FROM accounting_code
  WHERE (accounting_code.acc_level = 4)
-- next statement
CREATE TABLE va_kind (
    vagk_id integer NOT NULL,
    vagk_name text NOT NULL,
    vagk_kind text NOT NULL,
    vagk_type text
)
-- next statement
CREATE TABLE va_task (
    task_id integer NOT NULL,
    vagk_id integer NOT NULL,
    task_name text NOT NULL,
    task_desc text
)
-- next statement
CREATE TABLE va_tasksch (
    ts_id integer NOT NULL,
    ts_date text NOT NULL,
    va_id integer NOT NULL,
    task_id integer NOT NULL,
    guy_code text,
    ts_desc text
)
-- next statement
CREATE TABLE verupdd (
    rid bigint NOT NULL,
    updhid integer NOT NULL,
    patchnu text,
    patchdesc text
)
-- next statement
ALTER TABLE verupdd ALTER COLUMN rid ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME verupdd_rid_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
)
-- next statement
CREATE TABLE verupdh (
    updid integer NOT NULL,
    appver text NOT NULL,
    dbver text,
    lastpatchid integer,
    upddate text
)
-- next statement
CREATE TABLE visitagent (
    va_id integer NOT NULL,
    vagk_id integer NOT NULL,
    va_name text NOT NULL,
    va_ncode text,
    va_shcode text,
    va_tel text,
    va_mob text,
    va_desc text
)
-- next statement
CREATE TABLE visitor (
    v_code text NOT NULL,
    v_name text NOT NULL,
    v_famil text,
    v_ncode text,
    v_tel text,
    v_mobile text,
    v_address text,
    v_title text,
    v_isactive integer DEFAULT 1 NOT NULL
)
-- next statement
CREATE TABLE visitor_agreement (
    agreeid bigint NOT NULL,
    v_code text NOT NULL,
    agreecode text,
    azdate text NOT NULL,
    tadate text NOT NULL,
    v_kindofwageid integer,
    agreenote text,
    fixwage bigint DEFAULT 0 NOT NULL,
    paidperiodkind text DEFAULT 'M'::text NOT NULL,
    paidperiodqty integer DEFAULT 1 NOT NULL,
    calctype text NOT NULL,
    saletargetinperiod bigint DEFAULT 0 NOT NULL,
    oc_targetterm text,
    oc_termvalue double precision,
    oc_valuekind integer DEFAULT 1 NOT NULL
)
-- next statement
CREATE TABLE visitor_agreementoc (
    vaoc_rid bigint NOT NULL,
    vagreecode bigint NOT NULL,
    azvalue bigint DEFAULT 0 NOT NULL,
    tavalue bigint DEFAULT 0 NOT NULL,
    wageid integer NOT NULL,
    guygrouplist text
)
-- next statement
CREATE TABLE voucherhold (
    sessionid integer NOT NULL,
    a_num integer,
    form text NOT NULL
)
-- next statement
CREATE TABLE voucherrenumber (
    a_num integer NOT NULL,
    newnum integer NOT NULL
)
-- next statement
CREATE TABLE vx_counter (
    name text NOT NULL,
    lastno bigint NOT NULL
)
-- next statement
CREATE TABLE vx_dbinfo (
    kind text NOT NULL,
    schemapatch integer NOT NULL,
    created text NOT NULL
)
-- next statement
CREATE TABLE wagefactor (
    wf_id bigint NOT NULL,
    wkid integer NOT NULL,
    k_code text,
    pricepercent double precision DEFAULT 0 NOT NULL,
    st1 bigint DEFAULT 0 NOT NULL,
    st2 bigint DEFAULT 0 NOT NULL,
    st3 bigint DEFAULT 0 NOT NULL,
    st4 bigint DEFAULT 0 NOT NULL,
    st5 bigint DEFAULT 0 NOT NULL,
    st6 bigint DEFAULT 0 NOT NULL,
    st7 bigint DEFAULT 0 NOT NULL,
    st8 bigint DEFAULT 0 NOT NULL,
    st9 bigint DEFAULT 0 NOT NULL,
    st10 bigint DEFAULT 0 NOT NULL,
    pp1 double precision DEFAULT 0 NOT NULL,
    pp2 double precision DEFAULT 0 NOT NULL,
    pp3 double precision DEFAULT 0 NOT NULL,
    pp4 double precision DEFAULT 0 NOT NULL,
    pp5 double precision DEFAULT 0 NOT NULL,
    pp6 double precision DEFAULT 0 NOT NULL,
    pp7 double precision DEFAULT 0 NOT NULL,
    pp8 double precision DEFAULT 0 NOT NULL,
    pp9 double precision DEFAULT 0 NOT NULL,
    pp10 double precision DEFAULT 0 NOT NULL
)
-- next statement
ALTER TABLE wagefactor ALTER COLUMN wf_id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME wagefactor_wf_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
)
-- next statement
CREATE TABLE wagekind (
    wk_id integer NOT NULL,
    wk_name text NOT NULL,
    wk_kindofcalc text,
    wk_baseofdecision text,
    wk_shapeofcalc text,
    wk_timeofcalc text NOT NULL
)
-- next statement
CREATE TABLE xman (
    r_id bigint NOT NULL,
    activate integer DEFAULT 0 NOT NULL,
    a_fix_sanad integer DEFAULT 0 NOT NULL,
    notbalancesanadisexists integer DEFAULT 0 NOT NULL,
    a_pcheqe integer DEFAULT 0 NOT NULL,
    pcheqedate integer DEFAULT 5 NOT NULL,
    a_dcheqe integer DEFAULT 0 NOT NULL,
    dcheqedate integer DEFAULT 5 NOT NULL,
    a_inflow integer DEFAULT 0 NOT NULL,
    inflowdate integer DEFAULT 25 NOT NULL,
    a_backup integer DEFAULT 0 NOT NULL,
    backupdate integer DEFAULT 3 NOT NULL,
    a_notliquifactor integer DEFAULT 0 NOT NULL,
    a_alertnegativechach integer DEFAULT 0 NOT NULL,
    a_alertkalamaxmin integer DEFAULT 0 NOT NULL,
    a_ghest integer DEFAULT 0 NOT NULL,
    ghestdate integer DEFAULT 3 NOT NULL,
    a_futurecommiment integer DEFAULT 0 NOT NULL,
    futurecommimentdate integer DEFAULT 5 NOT NULL,
    a_loan integer DEFAULT 0 NOT NULL,
    loandate integer DEFAULT 5 NOT NULL,
    a_smsonbd integer DEFAULT 0 NOT NULL,
    smsonbddate integer DEFAULT 5 NOT NULL,
    a_existsinvoicetosendfortax integer DEFAULT 0 NOT NULL,
    notsendtotax_daynum integer DEFAULT 4 NOT NULL
)
-- next statement
ALTER TABLE xman ALTER COLUMN r_id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME xman_r_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
)
-- next statement
ALTER TABLE ONLY accounting_lvl
    ADD CONSTRAINT accounting_lvl_pkey PRIMARY KEY (a_id)
-- next statement
ALTER TABLE ONLY anbarexit_d
    ADD CONSTRAINT anbarexit_d_pkey PRIMARY KEY (aed_id)
-- next statement
ALTER TABLE ONLY anbarpart
    ADD CONSTRAINT anbarpart_pkey PRIMARY KEY (ap_id)
-- next statement
ALTER TABLE ONLY autocode
    ADD CONSTRAINT autocode_pkey PRIMARY KEY (r_id)
-- next statement
ALTER TABLE ONLY autohesab
    ADD CONSTRAINT autohesab_pkey PRIMARY KEY (r_id)
-- next statement
ALTER TABLE ONLY bank_epayment
    ADD CONSTRAINT bank_epayment_pkey PRIMARY KEY (rowid)
-- next statement
ALTER TABLE ONLY boagree
    ADD CONSTRAINT boagree_pkey PRIMARY KEY (boag_id)
-- next statement
ALTER TABLE ONLY bobooth
    ADD CONSTRAINT bobooth_pkey PRIMARY KEY (boothid)
-- next statement
ALTER TABLE ONLY boexhibitors
    ADD CONSTRAINT boexhibitors_pkey PRIMARY KEY (exhrid)
-- next statement
ALTER TABLE ONLY bokala
    ADD CONSTRAINT bokala_pkey PRIMARY KEY (bok_id)
-- next statement
ALTER TABLE ONLY c_stocktaking
    ADD CONSTRAINT c_stocktaking_pkey PRIMARY KEY (rowid)
-- next statement
ALTER TABLE ONLY cash_p2p
    ADD CONSTRAINT cash_p2p_pkey PRIMARY KEY (chp2p_rid)
-- next statement
ALTER TABLE ONLY cash
    ADD CONSTRAINT cash_pkey PRIMARY KEY (ch_id)
-- next statement
ALTER TABLE ONLY cashier
    ADD CONSTRAINT cashier_pkey PRIMARY KEY (chr_id)
-- next statement
ALTER TABLE ONLY cashiergroup
    ADD CONSTRAINT cashiergroup_pkey PRIMARY KEY (chrg_id)
-- next statement
ALTER TABLE ONLY cashsandogh
    ADD CONSTRAINT cashsandogh_pkey PRIMARY KEY (cs_rowid)
-- next statement
ALTER TABLE ONLY cheqe
    ADD CONSTRAINT cheqe_pkey PRIMARY KEY (ch_autoid)
-- next statement
ALTER TABLE ONLY cheqeblacklistjary
    ADD CONSTRAINT cheqeblacklistjary_pkey PRIMARY KEY (rowid)
-- next statement
ALTER TABLE ONLY cheqereturns
    ADD CONSTRAINT cheqereturns_pkey PRIMARY KEY (chr_rowid)
-- next statement
ALTER TABLE ONLY d_csc
    ADD CONSTRAINT d_csc_pkey PRIMARY KEY (d_cscid)
-- next statement
ALTER TABLE ONLY d_draft_ou
    ADD CONSTRAINT d_draft_ou_pkey PRIMARY KEY (rowid)
-- next statement
ALTER TABLE ONLY d_fo_liqui
    ADD CONSTRAINT d_fo_liqui_pkey PRIMARY KEY (dl_id)
-- next statement
ALTER TABLE ONLY d_patternlabel
    ADD CONSTRAINT d_patternlabel_pkey PRIMARY KEY (d_rowid)
-- next statement
ALTER TABLE ONLY d_pos_schedule
    ADD CONSTRAINT d_pos_schedule_pkey PRIMARY KEY (row_id)
-- next statement
ALTER TABLE ONLY d_vajh
    ADD CONSTRAINT d_vajh_pkey PRIMARY KEY (v_sysno)
-- next statement
ALTER TABLE ONLY d_vb
    ADD CONSTRAINT d_vb_pkey PRIMARY KEY (vb_id)
-- next statement
ALTER TABLE ONLY d_wage
    ADD CONSTRAINT d_wage_pkey PRIMARY KEY (w_id)
-- next statement
ALTER TABLE ONLY defined_value
    ADD CONSTRAINT defined_value_pkey PRIMARY KEY (id)
-- next statement
ALTER TABLE ONLY directinsanad
    ADD CONSTRAINT directinsanad_pkey PRIMARY KEY (ds_id)
-- next statement
ALTER TABLE ONLY exp_stocktaking
    ADD CONSTRAINT exp_stocktaking_pkey PRIMARY KEY (rowid)
-- next statement
ALTER TABLE ONLY futurecommiment
    ADD CONSTRAINT futurecommiment_pkey PRIMARY KEY (fc_rowid)
-- next statement
ALTER TABLE ONLY gi_kala
    ADD CONSTRAINT gi_kala_pkey PRIMARY KEY (autoid)
-- next statement
ALTER TABLE ONLY h_cheqechap
    ADD CONSTRAINT h_cheqechap_pkey PRIMARY KEY (cid)
-- next statement
ALTER TABLE ONLY h_csc
    ADD CONSTRAINT h_csc_pkey PRIMARY KEY (id_csc)
-- next statement
ALTER TABLE ONLY h_dcheqe
    ADD CONSTRAINT h_dcheqe_pkey PRIMARY KEY (row_id)
-- next statement
ALTER TABLE ONLY h_patternlabel
    ADD CONSTRAINT h_patternlabel_pkey PRIMARY KEY (row_id)
-- next statement
ALTER TABLE ONLY h_pos_schedule
    ADD CONSTRAINT h_pos_schedule_pkey PRIMARY KEY (row_id)
-- next statement
ALTER TABLE ONLY h_vajh
    ADD CONSTRAINT h_vajh_pkey PRIMARY KEY (id_vajh)
-- next statement
ALTER TABLE ONLY h_vb
    ADD CONSTRAINT h_vb_pkey PRIMARY KEY (id_vb)
-- next statement
ALTER TABLE ONLY inflow
    ADD CONSTRAINT inflow_pkey PRIMARY KEY (if_rowid)
-- next statement
ALTER TABLE ONLY kala_awardd
    ADD CONSTRAINT kala_awardd_pkey PRIMARY KEY (awd_rowid)
-- next statement
ALTER TABLE ONLY kala_prop1
    ADD CONSTRAINT kala_prop1_pkey PRIMARY KEY (kpr1_id)
-- next statement
ALTER TABLE ONLY kala_prop2
    ADD CONSTRAINT kala_prop2_pkey PRIMARY KEY (kpr2_id)
-- next statement
ALTER TABLE ONLY kala_prop3
    ADD CONSTRAINT kala_prop3_pkey PRIMARY KEY (kpr3_id)
-- next statement
ALTER TABLE ONLY kala_prop4
    ADD CONSTRAINT kala_prop4_pkey PRIMARY KEY (kpr4_id)
-- next statement
ALTER TABLE ONLY kala_prop5
    ADD CONSTRAINT kala_prop5_pkey PRIMARY KEY (kpr5_id)
-- next statement
ALTER TABLE ONLY kalaprices
    ADD CONSTRAINT kalaprices_pkey PRIMARY KEY (kp_id)
-- next statement
ALTER TABLE ONLY labelprint
    ADD CONSTRAINT labelprint_pkey PRIMARY KEY (row_id)
-- next statement
ALTER TABLE ONLY linknumber
    ADD CONSTRAINT linknumber_pkey PRIMARY KEY (linkid)
-- next statement
ALTER TABLE ONLY m_stocktaking
    ADD CONSTRAINT m_stocktaking_pkey PRIMARY KEY (rowid)
-- next statement
ALTER TABLE ONLY options_bab
    ADD CONSTRAINT options_bab_pkey PRIMARY KEY (r_id)
-- next statement
ALTER TABLE ONLY options_sms_autosend
    ADD CONSTRAINT options_sms_autosend_pkey PRIMARY KEY (r_id)
-- next statement
ALTER TABLE ONLY options_sms
    ADD CONSTRAINT options_sms_pkey PRIMARY KEY (r_id)
-- next statement
ALTER TABLE ONLY options_tillery
    ADD CONSTRAINT options_tillery_pkey PRIMARY KEY (r_id)
-- next statement
ALTER TABLE ONLY options_tscope
    ADD CONSTRAINT options_tscope_pkey PRIMARY KEY (r_id)
-- next statement
ALTER TABLE ONLY options_webstore
    ADD CONSTRAINT options_webstore_pkey PRIMARY KEY (r_id)
-- next statement
ALTER TABLE ONLY ou
    ADD CONSTRAINT ou_pkey PRIMARY KEY (ou_id)
-- next statement
ALTER TABLE ONLY oz_option
    ADD CONSTRAINT oz_option_pkey PRIMARY KEY (r_id)
-- next statement
ALTER TABLE ONLY accounting_code
    ADD CONSTRAINT pk_accounting_code PRIMARY KEY (acc_code)
-- next statement
ALTER TABLE ONLY actionscript
    ADD CONSTRAINT pk_actionscript PRIMARY KEY (ac_code)
-- next statement
ALTER TABLE ONLY anbarid
    ADD CONSTRAINT pk_anbarid PRIMARY KEY (a_code)
-- next statement
ALTER TABLE ONLY apk_appuser
    ADD CONSTRAINT pk_apk_appuser PRIMARY KEY (au_ucode)
-- next statement
ALTER TABLE ONLY bank
    ADD CONSTRAINT pk_bank PRIMARY KEY (b_code)
-- next statement
ALTER TABLE ONLY bank_acc
    ADD CONSTRAINT pk_bank_acc PRIMARY KEY (acc_code)
-- next statement
ALTER TABLE ONLY bank_terminal
    ADD CONSTRAINT pk_bank_terminal PRIMARY KEY (b_code, tid)
-- next statement
ALTER TABLE ONLY c_havaleh
    ADD CONSTRAINT pk_c_havaleh PRIMARY KEY (rowid)
-- next statement
ALTER TABLE ONLY c_resid
    ADD CONSTRAINT pk_c_resid PRIMARY KEY (rowid)
-- next statement
ALTER TABLE ONLY cashierpeymant
    ADD CONSTRAINT pk_cashierpeymant PRIMARY KEY (chp_rid)
-- next statement
ALTER TABLE ONLY color
    ADD CONSTRAINT pk_color PRIMARY KEY (c_code)
-- next statement
ALTER TABLE ONLY color_model_inventory
    ADD CONSTRAINT pk_color_model_inventory PRIMARY KEY (a_code, k_code, m_code, c_code)
-- next statement
ALTER TABLE ONLY d_bfo
    ADD CONSTRAINT pk_d_bfo PRIMARY KEY (rowid)
-- next statement
ALTER TABLE ONLY d_bkh
    ADD CONSTRAINT pk_d_bkh PRIMARY KEY (rowid)
-- next statement
ALTER TABLE ONLY d_cheqechap
    ADD CONSTRAINT pk_d_cheqechap PRIMARY KEY (cid)
-- next statement
ALTER TABLE ONLY d_dcheqe
    ADD CONSTRAINT pk_d_dcheqe PRIMARY KEY (h_dcheqeid, rowid)
-- next statement
ALTER TABLE ONLY d_draft
    ADD CONSTRAINT pk_d_draft PRIMARY KEY (rowid)
-- next statement
ALTER TABLE ONLY d_fo
    ADD CONSTRAINT pk_d_fo PRIMARY KEY (rowid)
-- next statement
ALTER TABLE ONLY d_fs
    ADD CONSTRAINT pk_d_fs PRIMARY KEY (de_fs_rowid)
-- next statement
ALTER TABLE ONLY d_fz
    ADD CONSTRAINT pk_d_fz PRIMARY KEY (rowid)
-- next statement
ALTER TABLE ONLY d_havaleh
    ADD CONSTRAINT pk_d_havaleh PRIMARY KEY (rowid)
-- next statement
ALTER TABLE ONLY d_kh
    ADD CONSTRAINT pk_d_kh PRIMARY KEY (rowid)
-- next statement
ALTER TABLE ONLY d_ou_f
    ADD CONSTRAINT pk_d_ou_f PRIMARY KEY (rowid)
-- next statement
ALTER TABLE ONLY d_resid
    ADD CONSTRAINT pk_d_resid PRIMARY KEY (rowid)
-- next statement
ALTER TABLE ONLY d_tillery
    ADD CONSTRAINT pk_d_tillery PRIMARY KEY (rowid)
-- next statement
ALTER TABLE ONLY daramad
    ADD CONSTRAINT pk_daramad PRIMARY KEY (d_code)
-- next statement
ALTER TABLE ONLY entity
    ADD CONSTRAINT pk_entity PRIMARY KEY (e_code)
-- next statement
ALTER TABLE ONLY exp_havaleh
    ADD CONSTRAINT pk_exp_havaleh PRIMARY KEY (rowid)
-- next statement
ALTER TABLE ONLY exp_inventory
    ADD CONSTRAINT pk_exp_inventory PRIMARY KEY (a_code, k_code, batchno)
-- next statement
ALTER TABLE ONLY exp_resid
    ADD CONSTRAINT pk_exp_resid PRIMARY KEY (rowid)
-- next statement
ALTER TABLE ONLY expense_acccode
    ADD CONSTRAINT pk_expense_acccode PRIMARY KEY (exc_code, acc_code)
-- next statement
ALTER TABLE ONLY expensecenter
    ADD CONSTRAINT pk_expensecenter PRIMARY KEY (exc_code)
-- next statement
ALTER TABLE ONLY fkarmozd
    ADD CONSTRAINT pk_fkarmozd PRIMARY KEY (rowid)
-- next statement
ALTER TABLE ONLY freetafzil
    ADD CONSTRAINT pk_freetafzil PRIMARY KEY (ft_code)
-- next statement
ALTER TABLE ONLY ghabzersal
    ADD CONSTRAINT pk_ghabzersal PRIMARY KEY (rowid)
-- next statement
ALTER TABLE ONLY group_access
    ADD CONSTRAINT pk_group_access PRIMARY KEY (gw_code, ac_code)
-- next statement
ALTER TABLE ONLY groupworks
    ADD CONSTRAINT pk_groupworks PRIMARY KEY (gw_code)
-- next statement
ALTER TABLE ONLY guys
    ADD CONSTRAINT pk_guy PRIMARY KEY (guy_code)
-- next statement
ALTER TABLE ONLY guy_draft
    ADD CONSTRAINT pk_guy_draft PRIMARY KEY (gd_rid)
-- next statement
ALTER TABLE ONLY guy_group
    ADD CONSTRAINT pk_guy_group PRIMARY KEY (gg_id)
-- next statement
ALTER TABLE ONLY guy_group_detail
    ADD CONSTRAINT pk_guy_group_detail PRIMARY KEY (ggd_id, ggd_rowid)
-- next statement
ALTER TABLE ONLY guy_group_member
    ADD CONSTRAINT pk_guy_group_member PRIMARY KEY (gg_id, guy_code)
-- next statement
ALTER TABLE ONLY guy_region
    ADD CONSTRAINT pk_guy_region PRIMARY KEY (gr_id)
-- next statement
ALTER TABLE ONLY guys_openline
    ADD CONSTRAINT pk_guys_openline PRIMARY KEY (sanad_id)
-- next statement
ALTER TABLE ONLY h_bfo
    ADD CONSTRAINT pk_h_bfo PRIMARY KEY (id_bfo)
-- next statement
ALTER TABLE ONLY h_bkh
    ADD CONSTRAINT pk_h_bkh PRIMARY KEY (id_bkh)
-- next statement
ALTER TABLE ONLY h_draft
    ADD CONSTRAINT pk_h_draft PRIMARY KEY (id)
-- next statement
ALTER TABLE ONLY h_fo
    ADD CONSTRAINT pk_h_fo PRIMARY KEY (id_fo)
-- next statement
ALTER TABLE ONLY h_fo_liqui
    ADD CONSTRAINT pk_h_fo_liqui PRIMARY KEY (nu_fo)
-- next statement
ALTER TABLE ONLY h_fs
    ADD CONSTRAINT pk_h_fs PRIMARY KEY (h_fs_id)
-- next statement
ALTER TABLE ONLY h_fz
    ADD CONSTRAINT pk_h_fz PRIMARY KEY (id_fz)
-- next statement
ALTER TABLE ONLY h_ghabz
    ADD CONSTRAINT pk_h_ghabz PRIMARY KEY (id_ghabz)
-- next statement
ALTER TABLE ONLY h_kh
    ADD CONSTRAINT pk_h_kh PRIMARY KEY (id_kh)
-- next statement
ALTER TABLE ONLY h_prefactor
    ADD CONSTRAINT pk_h_prefactor PRIMARY KEY (d_id)
-- next statement
ALTER TABLE ONLY h_tillery
    ADD CONSTRAINT pk_h_tillery PRIMARY KEY (r_id)
-- next statement
ALTER TABLE ONLY hazineh
    ADD CONSTRAINT pk_hazineh PRIMARY KEY (h_code)
-- next statement
ALTER TABLE ONLY heads
    ADD CONSTRAINT pk_heads PRIMARY KEY (a_num)
-- next statement
ALTER TABLE ONLY heads2
    ADD CONSTRAINT pk_heads2 PRIMARY KEY (a_num)
-- next statement
ALTER TABLE ONLY inventory
    ADD CONSTRAINT pk_inventory PRIMARY KEY (a_code, k_code)
-- next statement
ALTER TABLE ONLY invoice_version
    ADD CONSTRAINT pk_invoice_version PRIMARY KEY (linkid)
-- next statement
ALTER TABLE ONLY kala_arzesh
    ADD CONSTRAINT pk_kala_arzesh PRIMARY KEY (k_code)
-- next statement
ALTER TABLE ONLY kala_awardh
    ADD CONSTRAINT pk_kala_awardh PRIMARY KEY (awh_rowid)
-- next statement
ALTER TABLE ONLY kala_webprop
    ADD CONSTRAINT pk_kala_webprop PRIMARY KEY (k_code)
-- next statement
ALTER TABLE ONLY kalaacc
    ADD CONSTRAINT pk_kalaacc PRIMARY KEY (p_code, k_code)
-- next statement
ALTER TABLE ONLY kalaid
    ADD CONSTRAINT pk_kalaid PRIMARY KEY (k_code)
-- next statement
ALTER TABLE ONLY kalaocode
    ADD CONSTRAINT pk_kalaocode PRIMARY KEY (k_ocode)
-- next statement
ALTER TABLE ONLY kalas
    ADD CONSTRAINT pk_kalas PRIMARY KEY (ks_code)
-- next statement
ALTER TABLE ONLY kalasector
    ADD CONSTRAINT pk_kalasector PRIMARY KEY (mastercode, sectorcode)
-- next statement
ALTER TABLE ONLY ks_group
    ADD CONSTRAINT pk_ks_group PRIMARY KEY (ks_gcode)
-- next statement
ALTER TABLE ONLY linknewitem
    ADD CONSTRAINT pk_linknewitem PRIMARY KEY (g_code)
-- next statement
ALTER TABLE ONLY m_havaleh
    ADD CONSTRAINT pk_m_havaleh PRIMARY KEY (rowid)
-- next statement
ALTER TABLE ONLY m_resid
    ADD CONSTRAINT pk_m_resid PRIMARY KEY (rowid)
-- next statement
ALTER TABLE ONLY manfformula
    ADD CONSTRAINT pk_manfformula PRIMARY KEY (mfformula_id)
-- next statement
ALTER TABLE ONLY manfkala
    ADD CONSTRAINT pk_manfkala PRIMARY KEY (nu_manf)
-- next statement
ALTER TABLE ONLY model
    ADD CONSTRAINT pk_model PRIMARY KEY (m_code)
-- next statement
ALTER TABLE ONLY model_inventory
    ADD CONSTRAINT pk_model_inventory PRIMARY KEY (a_code, k_code, m_code)
-- next statement
ALTER TABLE ONLY options
    ADD CONSTRAINT pk_options PRIMARY KEY (rowid)
-- next statement
ALTER TABLE ONLY options_store
    ADD CONSTRAINT pk_options_store PRIMARY KEY (r_id)
-- next statement
ALTER TABLE ONLY p_laststatuswork
    ADD CONSTRAINT pk_p_laststatuswork PRIMARY KEY (ls_id)
-- next statement
ALTER TABLE ONLY personnel
    ADD CONSTRAINT pk_personal PRIMARY KEY (p_code)
-- next statement
ALTER TABLE ONLY personnel_acc
    ADD CONSTRAINT pk_personnel_acc PRIMARY KEY (personnel_code, acc_code)
-- next statement
ALTER TABLE ONLY pos_key_redifinition
    ADD CONSTRAINT pk_pos_key_redifinition PRIMARY KEY (row_id)
-- next statement
ALTER TABLE ONLY pos_shifth
    ADD CONSTRAINT pk_pos_shifth PRIMARY KEY (psh_id)
-- next statement
ALTER TABLE ONLY pos_vajh
    ADD CONSTRAINT pk_pos_vajh PRIMARY KEY (pv_rowid)
-- next statement
ALTER TABLE ONLY rpt_bill_h
    ADD CONSTRAINT pk_rpt_bill_h PRIMARY KEY (repkind, item_pcode)
-- next statement
ALTER TABLE ONLY rts_balancekind
    ADD CONSTRAINT pk_rts_balancekind PRIMARY KEY (cb_id)
-- next statement
ALTER TABLE ONLY s_havaleh
    ADD CONSTRAINT pk_s_havaleh PRIMARY KEY (rowid)
-- next statement
ALTER TABLE ONLY s_inventory
    ADD CONSTRAINT pk_s_inventory PRIMARY KEY (a_code, k_code, serialnu)
-- next statement
ALTER TABLE ONLY s_resid
    ADD CONSTRAINT pk_s_resid PRIMARY KEY (rowid)
-- next statement
ALTER TABLE ONLY sahamdaran
    ADD CONSTRAINT pk_sahamdaran PRIMARY KEY (sh_code)
-- next statement
ALTER TABLE ONLY sahamdaran_acc
    ADD CONSTRAINT pk_sahamdaran_acc PRIMARY KEY (sh_code, acc_code)
-- next statement
ALTER TABLE ONLY sandogh
    ADD CONSTRAINT pk_sandogh PRIMARY KEY (s_code)
-- next statement
ALTER TABLE ONLY shortcut
    ADD CONSTRAINT pk_shortcut PRIMARY KEY (shortid)
-- next statement
ALTER TABLE ONLY taraz_day
    ADD CONSTRAINT pk_taraz_day PRIMARY KEY (acc_code, uday)
-- next statement
ALTER TABLE ONLY taraz_month
    ADD CONSTRAINT pk_taraz_month PRIMARY KEY (acc_code, ym, fiexd)
-- next statement
ALTER TABLE ONLY taraz_month2
    ADD CONSTRAINT pk_taraz_month2 PRIMARY KEY (acc_code, ym, fiexd)
-- next statement
ALTER TABLE ONLY taraz_smonth
    ADD CONSTRAINT pk_taraz_smonth PRIMARY KEY (acc_code, sm)
-- next statement
ALTER TABLE ONLY task_recu
    ADD CONSTRAINT pk_task_recu PRIMARY KEY (tr_id)
-- next statement
ALTER TABLE ONLY taxcity
    ADD CONSTRAINT pk_taxcity PRIMARY KEY (citycode)
-- next statement
ALTER TABLE ONLY tillerydiscount_h
    ADD CONSTRAINT pk_tillerydiscount_h PRIMARY KEY (rd_id)
-- next statement
ALTER TABLE ONLY tmp_color
    ADD CONSTRAINT pk_tmp_color PRIMARY KEY (rowid)
-- next statement
ALTER TABLE ONLY tmp_correction
    ADD CONSTRAINT pk_tmp_correction PRIMARY KEY (tmpid)
-- next statement
ALTER TABLE ONLY tmp_exp
    ADD CONSTRAINT pk_tmp_exp PRIMARY KEY (autoid)
-- next statement
ALTER TABLE ONLY tmp_model
    ADD CONSTRAINT pk_tmp_model PRIMARY KEY (autoid)
-- next statement
ALTER TABLE ONLY tmp_serial
    ADD CONSTRAINT pk_tmp_serial PRIMARY KEY (autoid)
-- next statement
ALTER TABLE ONLY tmpd_fs
    ADD CONSTRAINT pk_tmpd_fs PRIMARY KEY (d_fs_rowid)
-- next statement
ALTER TABLE ONLY tmpd_vb
    ADD CONSTRAINT pk_tmpd_vb PRIMARY KEY (h_id, autoid_itemvb)
-- next statement
ALTER TABLE ONLY tmpdfactor
    ADD CONSTRAINT pk_tmpdfactor PRIMARY KEY (rowid)
-- next statement
ALTER TABLE ONLY tmpghabzersal
    ADD CONSTRAINT pk_tmpghabzersal PRIMARY KEY (autoid)
-- next statement
ALTER TABLE ONLY tmph_fs
    ADD CONSTRAINT pk_tmph_fs PRIMARY KEY (fs_id)
-- next statement
ALTER TABLE ONLY tmphfactor
    ADD CONSTRAINT pk_tmphfactor PRIMARY KEY (id)
-- next statement
ALTER TABLE ONLY tmpprintlabel
    ADD CONSTRAINT pk_tmpprintlabel PRIMARY KEY (sessionid, l_row)
-- next statement
ALTER TABLE ONLY touchkeygroup
    ADD CONSTRAINT pk_touchkeygroup PRIMARY KEY (tkg_gid)
-- next statement
ALTER TABLE ONLY transanbar
    ADD CONSTRAINT pk_transanbar PRIMARY KEY (t_id)
-- next statement
ALTER TABLE ONLY unit1
    ADD CONSTRAINT pk_unit1 PRIMARY KEY (u_code1)
-- next statement
ALTER TABLE ONLY users
    ADD CONSTRAINT pk_users PRIMARY KEY (user_code)
-- next statement
ALTER TABLE ONLY va_kind
    ADD CONSTRAINT pk_va_kind PRIMARY KEY (vagk_id)
-- next statement
ALTER TABLE ONLY va_task
    ADD CONSTRAINT pk_va_task PRIMARY KEY (task_id)
-- next statement
ALTER TABLE ONLY va_tasksch
    ADD CONSTRAINT pk_va_tasksch PRIMARY KEY (ts_id)
-- next statement
ALTER TABLE ONLY verupdh
    ADD CONSTRAINT pk_verupdh PRIMARY KEY (updid)
-- next statement
ALTER TABLE ONLY visitagent
    ADD CONSTRAINT pk_visitagent PRIMARY KEY (va_id)
-- next statement
ALTER TABLE ONLY visitor
    ADD CONSTRAINT pk_visitor PRIMARY KEY (v_code)
-- next statement
ALTER TABLE ONLY visitor_agreement
    ADD CONSTRAINT pk_visitor_agreement PRIMARY KEY (agreeid)
-- next statement
ALTER TABLE ONLY visitor_agreementoc
    ADD CONSTRAINT pk_visitor_agreementoc PRIMARY KEY (vaoc_rid)
-- next statement
ALTER TABLE ONLY voucherrenumber
    ADD CONSTRAINT pk_voucherrenumber PRIMARY KEY (a_num)
-- next statement
ALTER TABLE ONLY vx_counter
    ADD CONSTRAINT pk_vx_counter PRIMARY KEY (name)
-- next statement
ALTER TABLE ONLY wagekind
    ADD CONSTRAINT pk_wagekind PRIMARY KEY (wk_id)
-- next statement
ALTER TABLE ONLY pos_basket
    ADD CONSTRAINT pos_basket_pkey PRIMARY KEY (b_rowid)
-- next statement
ALTER TABLE ONLY pos_bvajh
    ADD CONSTRAINT pos_bvajh_pkey PRIMARY KEY (pbv_rowid)
-- next statement
ALTER TABLE ONLY pos_shiftd
    ADD CONSTRAINT pos_shiftd_pkey PRIMARY KEY (psh_rowid)
-- next statement
ALTER TABLE ONLY pos_shiftvajh
    ADD CONSTRAINT pos_shiftvajh_pkey PRIMARY KEY (pshv_rowid)
-- next statement
ALTER TABLE ONLY pos_workshift
    ADD CONSTRAINT pos_workshift_pkey PRIMARY KEY (row_id)
-- next statement
ALTER TABLE ONLY pr_historylog
    ADD CONSTRAINT pr_historylog_pkey PRIMARY KEY (rid)
-- next statement
ALTER TABLE ONLY s_stocktaking
    ADD CONSTRAINT s_stocktaking_pkey PRIMARY KEY (rowid)
-- next statement
ALTER TABLE ONLY salecondition_d
    ADD CONSTRAINT salecondition_d_pkey PRIMARY KEY (scd_id)
-- next statement
ALTER TABLE ONLY salecondition_h
    ADD CONSTRAINT salecondition_h_pkey PRIMARY KEY (sch_id)
-- next statement
ALTER TABLE ONLY sanad2
    ADD CONSTRAINT sanad2_pkey PRIMARY KEY (id)
-- next statement
ALTER TABLE ONLY sanad
    ADD CONSTRAINT sanad_pkey PRIMARY KEY (id)
-- next statement
ALTER TABLE ONLY sazandeh
    ADD CONSTRAINT sazandeh_pkey PRIMARY KEY (sz_id)
-- next statement
ALTER TABLE ONLY special_voucher
    ADD CONSTRAINT special_voucher_pkey PRIMARY KEY (sv_id)
-- next statement
ALTER TABLE ONLY taskremider
    ADD CONSTRAINT taskremider_pkey PRIMARY KEY (rowid)
-- next statement
ALTER TABLE ONLY telephone
    ADD CONSTRAINT telephone_pkey PRIMARY KEY (autoid)
-- next statement
ALTER TABLE ONLY tgh_dghest
    ADD CONSTRAINT tgh_dghest_pkey PRIMARY KEY (gh_rowid)
-- next statement
ALTER TABLE ONLY tgh_hghest
    ADD CONSTRAINT tgh_hghest_pkey PRIMARY KEY (hgh_rowid)
-- next statement
ALTER TABLE ONLY tillerydiscount_d
    ADD CONSTRAINT tillerydiscount_d_pkey PRIMARY KEY (rowid)
-- next statement
ALTER TABLE ONLY tlo_dloan
    ADD CONSTRAINT tlo_dloan_pkey PRIMARY KEY (l_drowid)
-- next statement
ALTER TABLE ONLY tlo_hloan
    ADD CONSTRAINT tlo_hloan_pkey PRIMARY KEY (l_hrowid)
-- next statement
ALTER TABLE ONLY tmpdcsc
    ADD CONSTRAINT tmpdcsc_pkey PRIMARY KEY (tmpdcsc_id)
-- next statement
ALTER TABLE ONLY tmpdinflow
    ADD CONSTRAINT tmpdinflow_pkey PRIMARY KEY (tmpdinflow_id)
-- next statement
ALTER TABLE ONLY tmpdvajh
    ADD CONSTRAINT tmpdvajh_pkey PRIMARY KEY (v_sysno)
-- next statement
ALTER TABLE ONLY tmpfkarmozd
    ADD CONSTRAINT tmpfkarmozd_pkey PRIMARY KEY (rowid)
-- next statement
ALTER TABLE ONLY tmpfo_vajh
    ADD CONSTRAINT tmpfo_vajh_pkey PRIMARY KEY (tfv_id)
-- next statement
ALTER TABLE ONLY tmpfou
    ADD CONSTRAINT tmpfou_pkey PRIMARY KEY (rowid)
-- next statement
ALTER TABLE ONLY tmph_vb
    ADD CONSTRAINT tmph_vb_pkey PRIMARY KEY (id_bankverify)
-- next statement
ALTER TABLE ONLY tmphcsc
    ADD CONSTRAINT tmphcsc_pkey PRIMARY KEY (id_csc)
-- next statement
ALTER TABLE ONLY tmphvajh
    ADD CONSTRAINT tmphvajh_pkey PRIMARY KEY (id_vajh)
-- next statement
ALTER TABLE ONLY touchkeykala
    ADD CONSTRAINT touchkeykala_pkey PRIMARY KEY (tkk_rid)
-- next statement
ALTER TABLE ONLY usersactivity
    ADD CONSTRAINT usersactivity_pkey PRIMARY KEY (rowid)
-- next statement
ALTER TABLE ONLY verupdd
    ADD CONSTRAINT verupdd_pkey PRIMARY KEY (rid)
-- next statement
ALTER TABLE ONLY wagefactor
    ADD CONSTRAINT wagefactor_pkey PRIMARY KEY (wf_id)
-- next statement
ALTER TABLE ONLY xman
    ADD CONSTRAINT xman_pkey PRIMARY KEY (r_id)
-- next statement
CREATE INDEX ix_accounting_code_parent ON accounting_code USING btree (p_code)
-- next statement
CREATE UNIQUE INDEX ix_accounting_lvl ON accounting_lvl USING btree (acc_lvl)
-- next statement
CREATE INDEX ix_actionscript_parent ON actionscript USING btree (ac_p_code)
-- next statement
CREATE INDEX ix_anbarexit_d_fo ON anbarexit_d USING btree (id_fo)
-- next statement
CREATE UNIQUE INDEX ix_anbarid ON anbarid USING btree (a_name)
-- next statement
CREATE UNIQUE INDEX ix_anbarpart ON anbarpart USING btree (a_code, ap_name)
-- next statement
CREATE INDEX ix_anbarpart_under ON anbarpart USING btree (ap_under)
-- next statement
CREATE UNIQUE INDEX ix_bank ON bank USING btree (b_name, b_shobe, b_jary)
-- next statement
CREATE INDEX ix_bank_acc_bank ON bank_acc USING btree (b_code)
-- next statement
CREATE UNIQUE INDEX ix_bank_epayment ON bank_epayment USING btree (paylinkid)
-- next statement
CREATE INDEX ix_bank_epayment_bank ON bank_epayment USING btree (b_code)
-- next statement
CREATE INDEX ix_boagree_exhid ON boagree USING btree (exhid)
-- next statement
CREATE UNIQUE INDEX ix_boexhibitors ON boexhibitors USING btree (exhcode)
-- next statement
CREATE INDEX ix_bokala_kala ON bokala USING btree (k_code)
-- next statement
CREATE INDEX ix_book_heads ON heads USING btree (a_num, user_date, m_num, fiexd, balance, user_fdate)
-- next statement
CREATE INDEX ix_book_heads2 ON heads2 USING btree (a_num, user_date, m_num, fiexd, balance, user_fdate)
-- next statement
CREATE INDEX ix_book_sanad2_acc ON sanad2 USING btree (acc_code, num, type, bedeh, bestan, id)
-- next statement
CREATE INDEX ix_book_sanad_acc ON sanad USING btree (acc_code, num, type, bedeh, bestan, id)
-- next statement
CREATE INDEX ix_c_havaleh_color ON c_havaleh USING btree (c_code)
-- next statement
CREATE INDEX ix_c_havaleh_line ON c_havaleh USING btree (id_havaleh, havaleh_rowid)
-- next statement
CREATE INDEX ix_c_resid_color ON c_resid USING btree (c_code)
-- next statement
CREATE INDEX ix_c_resid_line ON c_resid USING btree (id_resid, resid_rowid)
-- next statement
CREATE UNIQUE INDEX ix_c_stocktaking ON c_stocktaking USING btree (st_id, a_code, k_code, m_code, m_st_rowid, c_code)
-- next statement
CREATE UNIQUE INDEX ix_cash_code ON cash USING btree (ch_code)
-- next statement
CREATE UNIQUE INDEX ix_cash_ip ON cash USING btree (ch_ip)
-- next statement
CREATE UNIQUE INDEX ix_cash_name ON cash USING btree (ch_name)
-- next statement
CREATE UNIQUE INDEX ix_cash_p2p ON cash_p2p USING btree (ch_code, b_acccode)
-- next statement
CREATE UNIQUE INDEX ix_cash_pcname ON cash USING btree (ch_pcname)
-- next statement
CREATE UNIQUE INDEX ix_cashier_code ON cashier USING btree (chr_code)
-- next statement
CREATE INDEX ix_cashier_group ON cashier USING btree (chr_groupid)
-- next statement
CREATE UNIQUE INDEX ix_cashier_username ON cashier USING btree (chr_username)
-- next statement
CREATE INDEX ix_cashierpeymant_date ON cashierpeymant USING btree (pay_date)
-- next statement
CREATE INDEX ix_cashierpeymant_shift ON cashierpeymant USING btree (psh_hid, ch_code, chr_code)
-- next statement
CREATE UNIQUE INDEX ix_cashsandogh ON cashsandogh USING btree (cs_acccode)
-- next statement
CREATE UNIQUE INDEX ix_cheqe_current ON cheqe USING btree (ch_chain) WHERE (ch_islaststatus = 1)
-- next statement
CREATE INDEX ix_cheqe_dtacc ON cheqe USING btree (ch_dtacc, ch_type, ch_status)
-- next statement
CREATE INDEX ix_cheqe_first ON cheqe USING btree (fs_autoid)
-- next statement
CREATE INDEX ix_cheqe_number ON cheqe USING btree (ch_type, ch_no)
-- next statement
CREATE INDEX ix_cheqe_previous ON cheqe USING btree (ps_autoid)
-- next statement
CREATE INDEX ix_cheqe_sayad ON cheqe USING btree (ch_sayad)
-- next statement
CREATE INDEX ix_cheqe_seacc ON cheqe USING btree (ch_seacc, ch_type, ch_status)
-- next statement
CREATE INDEX ix_cheqe_state ON cheqe USING btree (ch_type, ch_status, ch_islaststatus, ch_date)
-- next statement
CREATE UNIQUE INDEX ix_cheqe_superseded ON cheqe USING btree (ps_autoid) WHERE (ps_autoid > 0)
-- next statement
CREATE INDEX ix_cheqeblacklistjary ON cheqeblacklistjary USING btree (jarycode, ch_bankname)
-- next statement
CREATE INDEX ix_cheqereturns_cheqe ON cheqereturns USING btree (ch_autoid)
-- next statement
CREATE INDEX ix_cheqereturns_place ON cheqereturns USING btree (chr_place, chr_status)
-- next statement
CREATE UNIQUE INDEX ix_color ON color USING btree (c_name)
-- next statement
CREATE INDEX ix_color_model_inventory_model ON color_model_inventory USING btree (m_code, c_code)
-- next statement
CREATE INDEX ix_d_bfo_head ON d_bfo USING btree (id_bfo)
-- next statement
CREATE INDEX ix_d_bfo_kala ON d_bfo USING btree (k_code, id_bfo)
-- next statement
CREATE INDEX ix_d_bfo_stock ON d_bfo USING btree (a_code, k_code)
-- next statement
CREATE INDEX ix_d_bkh_head ON d_bkh USING btree (id_bkh)
-- next statement
CREATE INDEX ix_d_bkh_kala ON d_bkh USING btree (k_code, id_bkh)
-- next statement
CREATE INDEX ix_d_bkh_stock ON d_bkh USING btree (a_code, k_code)
-- next statement
CREATE INDEX ix_d_csc_doc ON d_csc USING btree (cscid)
-- next statement
CREATE INDEX ix_d_csc_new ON d_csc USING btree (ch_newautoid)
-- next statement
CREATE INDEX ix_d_csc_old ON d_csc USING btree (ch_oldautoid)
-- next statement
CREATE INDEX ix_d_dcheqe_cheque ON d_dcheqe USING btree (cheqelastautoid)
-- next statement
CREATE INDEX ix_d_dcheqe_serial ON d_dcheqe USING btree (serialform)
-- next statement
CREATE INDEX ix_d_draft_doc ON d_draft USING btree (d_id)
-- next statement
CREATE INDEX ix_d_draft_kala ON d_draft USING btree (k_code, d_id)
-- next statement
CREATE INDEX ix_d_draft_ou ON d_draft_ou USING btree (hdraft_id)
-- next statement
CREATE INDEX ix_d_fo_head ON d_fo USING btree (id_fo)
-- next statement
CREATE INDEX ix_d_fo_kala ON d_fo USING btree (k_code, id_fo)
-- next statement
CREATE INDEX ix_d_fo_liqui_fo ON d_fo_liqui USING btree (nu_fo)
-- next statement
CREATE INDEX ix_d_fo_liqui_vajh ON d_fo_liqui USING btree (nu_vajh)
-- next statement
CREATE INDEX ix_d_fo_stock ON d_fo USING btree (a_code, k_code)
-- next statement
CREATE INDEX ix_d_fs_id ON d_fs USING btree (de_fs_id)
-- next statement
CREATE INDEX ix_d_fz_head ON d_fz USING btree (id_fz)
-- next statement
CREATE INDEX ix_d_fz_kala ON d_fz USING btree (k_code, id_fz)
-- next statement
CREATE INDEX ix_d_fz_stock ON d_fz USING btree (a_code, k_code)
-- next statement
CREATE INDEX ix_d_havaleh_kala ON d_havaleh USING btree (k_code, id_havaleh)
-- next statement
CREATE INDEX ix_d_havaleh_note ON d_havaleh USING btree (id_havaleh)
-- next statement
CREATE INDEX ix_d_havaleh_stock ON d_havaleh USING btree (a_code, k_code)
-- next statement
CREATE INDEX ix_d_kh_head ON d_kh USING btree (id_kh)
-- next statement
CREATE INDEX ix_d_kh_kala ON d_kh USING btree (k_code, id_kh)
-- next statement
CREATE INDEX ix_d_kh_stock ON d_kh USING btree (a_code, k_code)
-- next statement
CREATE INDEX ix_d_ou_f_link ON d_ou_f USING btree (f_linkid)
-- next statement
CREATE INDEX ix_d_ou_f_ou ON d_ou_f USING btree (ou_id)
-- next statement
CREATE INDEX ix_d_patternlabel ON d_patternlabel USING btree (p_id)
-- next statement
CREATE INDEX ix_d_pos_schedule_head ON d_pos_schedule USING btree (p_rowid)
-- next statement
CREATE INDEX ix_d_resid_kala ON d_resid USING btree (k_code, id_resid)
-- next statement
CREATE INDEX ix_d_resid_note ON d_resid USING btree (id_resid)
-- next statement
CREATE INDEX ix_d_resid_stock ON d_resid USING btree (a_code, k_code)
-- next statement
CREATE INDEX ix_d_tillery_anbar ON d_tillery USING btree (a_code, k_code)
-- next statement
CREATE INDEX ix_d_tillery_head ON d_tillery USING btree (id_r)
-- next statement
CREATE INDEX ix_d_tillery_kala ON d_tillery USING btree (k_code, id_r)
-- next statement
CREATE INDEX ix_d_vajh_id ON d_vajh USING btree (v_id, v_kind)
-- next statement
CREATE INDEX ix_d_vajh_no ON d_vajh USING btree (v_kind, ch_no)
-- next statement
CREATE INDEX ix_d_vb_bank ON d_vb USING btree (acc_bank, verified)
-- next statement
CREATE INDEX ix_d_vb_h_id ON d_vb USING btree (h_id)
-- next statement
CREATE UNIQUE INDEX ix_d_vb_line ON d_vb USING btree (sanad_id)
-- next statement
CREATE INDEX ix_d_vb_sanad ON d_vb USING btree (nu_a_sanad)
-- next statement
CREATE INDEX ix_d_wage_link ON d_wage USING btree (f_linkid)
-- next statement
CREATE UNIQUE INDEX ix_daramad ON daramad USING btree (d_name)
-- next statement
CREATE UNIQUE INDEX ix_defined_value ON defined_value USING btree (kind, typ, note)
-- next statement
CREATE UNIQUE INDEX ix_defined_value_num ON defined_value USING btree (kind, typ, num)
-- next statement
CREATE UNIQUE INDEX ix_directinsanad ON directinsanad USING btree (d_kind, d_nu)
-- next statement
CREATE INDEX ix_directinsanad_date ON directinsanad USING btree (d_kind, d_date)
-- next statement
CREATE INDEX ix_exp_havaleh_batch ON exp_havaleh USING btree (batchno)
-- next statement
CREATE INDEX ix_exp_havaleh_line ON exp_havaleh USING btree (id_havaleh, havaleh_rowid)
-- next statement
CREATE INDEX ix_exp_inventory_batch ON exp_inventory USING btree (k_code, batchno)
-- next statement
CREATE INDEX ix_exp_resid_batch ON exp_resid USING btree (batchno)
-- next statement
CREATE INDEX ix_exp_resid_line ON exp_resid USING btree (id_resid, resid_rowid)
-- next statement
CREATE UNIQUE INDEX ix_exp_stocktaking ON exp_stocktaking USING btree (st_id, d_st_rowid, a_code, k_code, batchno)
-- next statement
CREATE UNIQUE INDEX ix_fkarmozd_unique ON fkarmozd USING btree (f_linkid, v_code)
-- next statement
CREATE INDEX ix_futurecommiment_date ON futurecommiment USING btree (commimentdate)
-- next statement
CREATE INDEX ix_futurecommiment_party ON futurecommiment USING btree (fc_gcode, fc_ragdate)
-- next statement
CREATE UNIQUE INDEX ix_g_rfidcode ON guys USING btree (g_rfidcode)
-- next statement
CREATE INDEX ix_ghabzersal_line ON ghabzersal USING btree (id_ghabz, line_rowid)
-- next statement
CREATE UNIQUE INDEX ix_gi_kala ON gi_kala USING btree (gi_pcode, gi_name)
-- next statement
CREATE INDEX ix_guy_draft_mobile ON guy_draft USING btree (g_mobile)
-- next statement
CREATE INDEX ix_guy_group_detail_group ON guy_group_detail USING btree (ggd_id, ggd_k_g)
-- next statement
CREATE INDEX ix_guy_group_detail_kala ON guy_group_detail USING btree (ggd_id, ggd_k_code)
-- next statement
CREATE INDEX ix_guy_group_detail_section ON guy_group_detail USING btree (ggd_id, ggd_k_i)
-- next statement
CREATE INDEX ix_guy_group_member_guy ON guy_group_member USING btree (guy_code)
-- next statement
CREATE INDEX ix_guy_region_parent ON guy_region USING btree (pgr_id)
-- next statement
CREATE UNIQUE INDEX ix_guys ON guys USING btree (g_name)
-- next statement
CREATE UNIQUE INDEX ix_guys_acc ON guys_acc USING btree (acc_code)
-- next statement
CREATE INDEX ix_guys_acc_guy ON guys_acc USING btree (g_code)
-- next statement
CREATE INDEX ix_guys_group ON guys USING btree (g_group)
-- next statement
CREATE INDEX ix_guys_mobile ON guys USING btree (mobile)
-- next statement
CREATE INDEX ix_guys_openline_guy ON guys_openline USING btree (g_code)
-- next statement
CREATE INDEX ix_guys_region ON guys USING btree (g_region)
-- next statement
CREATE INDEX ix_h_bfo_acc ON h_bfo USING btree (credit_acccode)
-- next statement
CREATE INDEX ix_h_bfo_date ON h_bfo USING btree (bfo_date)
-- next statement
CREATE INDEX ix_h_bfo_link ON h_bfo USING btree (idlinknumber)
-- next statement
CREATE UNIQUE INDEX ix_h_bfo_nu ON h_bfo USING btree (nubfo)
-- next statement
CREATE INDEX ix_h_bkh_acc ON h_bkh USING btree (debit_acccode)
-- next statement
CREATE INDEX ix_h_bkh_date ON h_bkh USING btree (bkh_date)
-- next statement
CREATE INDEX ix_h_bkh_link ON h_bkh USING btree (idlinknumber)
-- next statement
CREATE UNIQUE INDEX ix_h_bkh_nu ON h_bkh USING btree (nubkh)
-- next statement
CREATE UNIQUE INDEX ix_h_cheqechap_name ON h_cheqechap USING btree (b_code, c_name)
-- next statement
CREATE UNIQUE INDEX ix_h_csc_nu ON h_csc USING btree (nu_csc)
-- next statement
CREATE UNIQUE INDEX ix_h_dcheqe_serial ON h_dcheqe USING btree (bank_id, dcheqeserial_id)
-- next statement
CREATE INDEX ix_h_draft_number ON h_draft USING btree (d_kind, d_type, nudraft)
-- next statement
CREATE INDEX ix_h_draft_party ON h_draft USING btree (draftt_acccode, d_kind)
-- next statement
CREATE INDEX ix_h_fo_acc ON h_fo USING btree (debit_acccode)
-- next statement
CREATE INDEX ix_h_fo_date ON h_fo USING btree (fo_date)
-- next statement
CREATE INDEX ix_h_fo_link ON h_fo USING btree (idlinknumber)
-- next statement
CREATE UNIQUE INDEX ix_h_fo_nu ON h_fo USING btree (nufo)
-- next statement
CREATE INDEX ix_h_fs_link ON h_fs USING btree (idlinknumber)
-- next statement
CREATE UNIQUE INDEX ix_h_fs_nu ON h_fs USING btree (h_fs_kind, h_fs_nu)
-- next statement
CREATE INDEX ix_h_fz_link ON h_fz USING btree (idlinknumber)
-- next statement
CREATE UNIQUE INDEX ix_h_fz_nu ON h_fz USING btree (fz_kind, nufz)
-- next statement
CREATE INDEX ix_h_fz_number ON h_fz USING btree (nufz)
-- next statement
CREATE INDEX ix_h_ghabz_date ON h_ghabz USING btree (gh_date)
-- next statement
CREATE INDEX ix_h_ghabz_kind ON h_ghabz USING btree (type_ghabz, nughabz)
-- next statement
CREATE UNIQUE INDEX ix_h_ghabz_nu ON h_ghabz USING btree (nughabz)
-- next statement
CREATE INDEX ix_h_kh_acc ON h_kh USING btree (credit_acccode)
-- next statement
CREATE INDEX ix_h_kh_date ON h_kh USING btree (kh_date)
-- next statement
CREATE INDEX ix_h_kh_link ON h_kh USING btree (idlinknumber)
-- next statement
CREATE UNIQUE INDEX ix_h_kh_nu ON h_kh USING btree (nukh)
-- next statement
CREATE INDEX ix_h_tillery_cashier ON h_tillery USING btree (cashier_code, cash_code)
-- next statement
CREATE INDEX ix_h_tillery_date ON h_tillery USING btree (r_fdate, r_nuondate)
-- next statement
CREATE UNIQUE INDEX ix_h_tillery_nu ON h_tillery USING btree (r_nu)
-- next statement
CREATE INDEX ix_h_tillery_party ON h_tillery USING btree (debit_acccode)
-- next statement
CREATE INDEX ix_h_tillery_shift ON h_tillery USING btree (psh_id, cash_code, cashier_code)
-- next statement
CREATE UNIQUE INDEX ix_h_tillery_tmp ON h_tillery USING btree (tmp_id)
-- next statement
CREATE UNIQUE INDEX ix_h_vajh_nu ON h_vajh USING btree (nu_vajh)
-- next statement
CREATE INDEX ix_h_vajh_taraf ON h_vajh USING btree (acc_tarafhesab, type_vajh)
-- next statement
CREATE UNIQUE INDEX ix_h_vb_nu ON h_vb USING btree (nu_vb)
-- next statement
CREATE UNIQUE INDEX ix_hazineh ON hazineh USING btree (h_name)
-- next statement
CREATE UNIQUE INDEX ix_heads2_m_num ON heads2 USING btree (m_num)
-- next statement
CREATE INDEX ix_heads_fiexd_user_date ON heads USING btree (fiexd, user_date, m_num)
-- next statement
CREATE UNIQUE INDEX ix_heads_m_num ON heads USING btree (m_num)
-- next statement
CREATE INDEX ix_inflow_bank ON inflow USING btree (actiontype, bankcode)
-- next statement
CREATE UNIQUE INDEX ix_inflow_cheqe ON inflow USING btree (ch_autoid)
-- next statement
CREATE INDEX ix_inventory_kala ON inventory USING btree (k_code)
-- next statement
CREATE UNIQUE INDEX ix_jary ON jary USING btree (e_code, j_code)
-- next statement
CREATE INDEX ix_kala_awardd_rule ON kala_awardd USING btree (awd_hrowid)
-- next statement
CREATE INDEX ix_kala_awardh_kala ON kala_awardh USING btree (awh_k_code, awh_isactive)
-- next statement
CREATE UNIQUE INDEX ix_kalaacc_acc ON kalaacc USING btree (acc_code)
-- next statement
CREATE UNIQUE INDEX ix_kalaid ON kalaid USING btree (k_name1)
-- next statement
CREATE UNIQUE INDEX ix_kalaid_1 ON kalaid USING btree (barcode)
-- next statement
CREATE UNIQUE INDEX ix_kalaid_codefani ON kalaid USING btree (k_codefani)
-- next statement
CREATE UNIQUE INDEX ix_kalaid_codeuser ON kalaid USING btree (k_codeuser)
-- next statement
CREATE INDEX ix_kalaid_gi ON kalaid USING btree (k_gi)
-- next statement
CREATE INDEX ix_kalaid_maker ON kalaid USING btree (m_code)
-- next statement
CREATE INDEX ix_kalaid_unit1 ON kalaid USING btree (u_code1)
-- next statement
CREATE INDEX ix_kalaocode_kala ON kalaocode USING btree (k_code)
-- next statement
CREATE INDEX ix_kalaprices_kala ON kalaprices USING btree (k_code)
-- next statement
CREATE UNIQUE INDEX ix_kalas ON kalas USING btree (ks_name)
-- next statement
CREATE UNIQUE INDEX ix_kalas_usercode ON kalas USING btree (ks_usercode)
-- next statement
CREATE INDEX ix_kalasector_sector ON kalasector USING btree (sectorcode)
-- next statement
CREATE UNIQUE INDEX ix_ks_group ON ks_group USING btree (ks_gname)
-- next statement
CREATE UNIQUE INDEX ix_labelprint ON labelprint USING btree (l_name)
-- next statement
CREATE INDEX ix_linknumber_ds_id ON linknumber USING btree (ds_id)
-- next statement
CREATE INDEX ix_list_guys_acc ON guys_acc USING btree (g_code, p_code, acc_code)
-- next statement
CREATE INDEX ix_m_havaleh_line ON m_havaleh USING btree (id_havaleh, havaleh_rowid)
-- next statement
CREATE INDEX ix_m_havaleh_model ON m_havaleh USING btree (m_code)
-- next statement
CREATE INDEX ix_m_resid_line ON m_resid USING btree (id_resid, resid_rowid)
-- next statement
CREATE INDEX ix_m_resid_model ON m_resid USING btree (m_code)
-- next statement
CREATE UNIQUE INDEX ix_m_stocktaking ON m_stocktaking USING btree (st_id, d_st_rowid, a_code, k_code, m_code)
-- next statement
CREATE INDEX ix_manfformula_master ON manfformula USING btree (mff_mastercode)
-- next statement
CREATE UNIQUE INDEX ix_mcode ON sazandeh USING btree (m_code)
-- next statement
CREATE UNIQUE INDEX ix_model ON model USING btree (maker_code, m_name)
-- next statement
CREATE INDEX ix_model_inventory_kala ON model_inventory USING btree (k_code, m_code)
-- next statement
CREATE INDEX ix_month_heads ON heads USING btree (user_fdate, a_num)
-- next statement
CREATE UNIQUE INDEX ix_options_webstore_row ON options_webstore USING btree (ws_rowid)
-- next statement
CREATE UNIQUE INDEX ix_ou ON ou USING btree (ou_use_type, ou_kind, ou_def_desc)
-- next statement
CREATE UNIQUE INDEX ix_personal ON personnel USING btree (p_name)
-- next statement
CREATE UNIQUE INDEX ix_personnel_acc ON personnel_acc USING btree (acc_code)
-- next statement
CREATE INDEX ix_pos_basket_key ON pos_basket USING btree (pr_row_id)
-- next statement
CREATE INDEX ix_pos_bvajh_return ON pos_bvajh USING btree (hbfo_id)
-- next statement
CREATE INDEX ix_pos_bvajh_shift ON pos_bvajh USING btree (psh_id, pbv_cash_code, pbv_cashier_code)
-- next statement
CREATE INDEX ix_pos_key_title ON pos_key_redifinition USING btree (pos_keytitle)
-- next statement
CREATE UNIQUE INDEX ix_pos_shiftd ON pos_shiftd USING btree (psh_hid, ch_code, chr_code)
-- next statement
CREATE INDEX ix_pos_shifth_date ON pos_shifth USING btree (shiftdate)
-- next statement
CREATE UNIQUE INDEX ix_pos_shifth_dateturn ON pos_shifth USING btree (shiftdate, ps_drowid)
-- next statement
CREATE INDEX ix_pos_shifth_turn ON pos_shifth USING btree (ps_drowid)
-- next statement
CREATE UNIQUE INDEX ix_pos_shiftvajh ON pos_shiftvajh USING btree (psh_hid, ch_code, chr_code, cs_acccode)
-- next statement
CREATE INDEX ix_pos_vajh_account ON pos_vajh USING btree (pv_dtacc)
-- next statement
CREATE INDEX ix_pos_vajh_invoice ON pos_vajh USING btree (r_id, pv_kind)
-- next statement
CREATE UNIQUE INDEX ix_pos_workshift ON pos_workshift USING btree (ps_drowid, chr_id, ch_id)
-- next statement
CREATE INDEX ix_pos_workshift_cash ON pos_workshift USING btree (ch_id)
-- next statement
CREATE INDEX ix_pos_workshift_cashier ON pos_workshift USING btree (chr_id)
-- next statement
CREATE INDEX ix_pr_historylog_kala ON pr_historylog USING btree (k_code)
-- next statement
CREATE UNIQUE INDEX ix_rpt_bill_d_acc ON rpt_bill_d USING btree (rep_kind, item_pcode, acc_code)
-- next statement
CREATE UNIQUE INDEX ix_rpt_bill_d_code ON rpt_bill_d USING btree (rep_kind, item_pcode, item_code)
-- next statement
CREATE INDEX ix_s_havaleh_line ON s_havaleh USING btree (id_havaleh, havaleh_rowid)
-- next statement
CREATE INDEX ix_s_havaleh_serial ON s_havaleh USING btree (serialnu)
-- next statement
CREATE UNIQUE INDEX ix_s_inventory_instock ON s_inventory USING btree (serialnu) WHERE (mojodi > (0)::double precision)
-- next statement
CREATE INDEX ix_s_inventory_kala ON s_inventory USING btree (k_code, serialnu)
-- next statement
CREATE INDEX ix_s_inventory_serial ON s_inventory USING btree (serialnu)
-- next statement
CREATE INDEX ix_s_resid_line ON s_resid USING btree (id_resid, resid_rowid)
-- next statement
CREATE INDEX ix_s_resid_serial ON s_resid USING btree (serialnu)
-- next statement
CREATE UNIQUE INDEX ix_s_stocktaking ON s_stocktaking USING btree (st_id, d_st_rowid, a_code, k_code, serialnu)
-- next statement
CREATE INDEX ix_sahamdaran_acc_acc ON sahamdaran_acc USING btree (acc_code)
-- next statement
CREATE UNIQUE INDEX ix_salecondition_d ON salecondition_d USING btree (k_code, hid)
-- next statement
CREATE INDEX ix_sanad_act_code ON sanad USING btree (act_code)
-- next statement
CREATE UNIQUE INDEX ix_sandogh ON sandogh USING btree (s_name)
-- next statement
CREATE UNIQUE INDEX ix_sazandeh ON sazandeh USING btree (sz_name)
-- next statement
CREATE INDEX ix_taraz_heads ON heads USING btree (user_date, fiexd, balance)
-- next statement
CREATE INDEX ix_taraz_heads2 ON heads2 USING btree (user_date, fiexd, balance)
-- next statement
CREATE INDEX ix_taraz_sanad ON sanad USING btree (acc_code, bedeh, bestan)
-- next statement
CREATE INDEX ix_taraz_sanad2 ON sanad2 USING btree (acc_code, bedeh, bestan)
-- next statement
CREATE INDEX ix_taraz_sanad2_num ON sanad2 USING btree (num, acc_code, bedeh, bestan)
-- next statement
CREATE INDEX ix_taraz_sanad_num ON sanad USING btree (num, acc_code, bedeh, bestan)
-- next statement
CREATE INDEX ix_taskremider_user ON taskremider USING btree (usercode)
-- next statement
CREATE INDEX ix_taxcity_ostan ON taxcity USING btree (ostancode)
-- next statement
CREATE INDEX ix_telephone_guy ON telephone USING btree (guys_code)
-- next statement
CREATE INDEX ix_tgh_dghest_date ON tgh_dghest USING btree (gh_gheststatus, gh_ghestdate)
-- next statement
CREATE INDEX ix_tgh_dghest_due ON tgh_dghest USING btree (gh_gheststatus, gh_ghestfdate)
-- next statement
CREATE INDEX ix_tgh_dghest_plan ON tgh_dghest USING btree (gh_hrowid)
-- next statement
CREATE INDEX ix_tgh_hghest_guy ON tgh_hghest USING btree (hgh_guycode)
-- next statement
CREATE INDEX ix_tillerydiscount_d_kala ON tillerydiscount_d USING btree (rd_kcode, rd_id)
-- next statement
CREATE INDEX ix_tillerydiscount_d_rule ON tillerydiscount_d USING btree (rd_id)
-- next statement
CREATE INDEX ix_tillerydiscount_dates ON tillerydiscount_h USING btree (dis_fromdate, dis_todate)
-- next statement
CREATE INDEX ix_tillerydiscount_kind ON tillerydiscount_h USING btree (dis_kindofkala, dis_isactive)
-- next statement
CREATE INDEX ix_tlo_dloan_date ON tlo_dloan USING btree (l_gheststatus, l_ghestdate)
-- next statement
CREATE INDEX ix_tlo_dloan_due ON tlo_dloan USING btree (l_gheststatus, l_ghestfdate)
-- next statement
CREATE INDEX ix_tlo_dloan_loan ON tlo_dloan USING btree (l_hrowid)
-- next statement
CREATE INDEX ix_tmp_color ON tmp_color USING btree (tmpheader_id, model_rowid)
-- next statement
CREATE UNIQUE INDEX ix_tmp_color_key ON tmp_color USING btree (tmpheader_id, a_code, k_code, m_code, model_rowid, c_code)
-- next statement
CREATE INDEX ix_tmp_exp ON tmp_exp USING btree (tmpheader_id, a_code, k_code, tmpdetail_rowid)
-- next statement
CREATE UNIQUE INDEX ix_tmp_exp_key ON tmp_exp USING btree (tmpheader_id, tmpdetail_rowid, a_code, k_code, batchno)
-- next statement
CREATE INDEX ix_tmp_model ON tmp_model USING btree (tmpheader_id, a_code, k_code, tmpdetail_rowid)
-- next statement
CREATE UNIQUE INDEX ix_tmp_model_key ON tmp_model USING btree (tmpheader_id, tmpdetail_rowid, a_code, k_code, m_code)
-- next statement
CREATE INDEX ix_tmp_serial ON tmp_serial USING btree (tmpheader_id, a_code, k_code, tmpdetail_rowid)
-- next statement
CREATE UNIQUE INDEX ix_tmp_serial_key ON tmp_serial USING btree (tmpheader_id, k_code, serialnu)
-- next statement
CREATE INDEX ix_tmpd_fs_id ON tmpd_fs USING btree (d_fs_id)
-- next statement
CREATE UNIQUE INDEX ix_tmpdcsc_cheqe ON tmpdcsc USING btree (cscid, ch_autoid)
-- next statement
CREATE INDEX ix_tmpdfactor_id ON tmpdfactor USING btree (id, k_kind)
-- next statement
CREATE INDEX ix_tmpdfactor_item ON tmpdfactor USING btree (id, a_code, k_code)
-- next statement
CREATE UNIQUE INDEX ix_tmpdinflow_line ON tmpdinflow USING btree (cscid, ch_autoid)
-- next statement
CREATE UNIQUE INDEX ix_tmpdvajh_cheqe ON tmpdvajh USING btree (v_id, autoid_selectedexistscheqe) WHERE (autoid_selectedexistscheqe IS NOT NULL)
-- next statement
CREATE INDEX ix_tmpdvajh_id ON tmpdvajh USING btree (v_id, v_kind)
-- next statement
CREATE INDEX ix_tmpdvajh_no ON tmpdvajh USING btree (v_kind, v_no)
-- next statement
CREATE UNIQUE INDEX ix_tmpfkarmozd_unique ON tmpfkarmozd USING btree (h_id, v_code)
-- next statement
CREATE INDEX ix_tmpfo_vajh_id ON tmpfo_vajh USING btree (id_vajh)
-- next statement
CREATE UNIQUE INDEX ix_tmpfou_1 ON tmpfou USING btree (h_id, ou_id, ou_sanaddesc)
-- next statement
CREATE INDEX ix_tmpghabzersal ON tmpghabzersal USING btree (tmpheader_id, a_code, k_code, tmpdetail_rowid)
-- next statement
CREATE INDEX ix_tmph_vb_nu ON tmph_vb USING btree (nu_bankverify)
-- next statement
CREATE INDEX ix_tmphfactor_date ON tmphfactor USING btree (tarikh_faktor)
-- next statement
CREATE INDEX ix_tmphvajh_nu ON tmphvajh USING btree (nu_vajh)
-- next statement
CREATE INDEX ix_tmphvajh_taraf ON tmphvajh USING btree (acc_tarafhesab, type_vajh)
-- next statement
CREATE INDEX ix_touchkeykala_group ON touchkeykala USING btree (group_id)
-- next statement
CREATE UNIQUE INDEX ix_touchkeykala_item ON touchkeykala USING btree (group_id, k_code)
-- next statement
CREATE UNIQUE INDEX ix_transanbar_ha ON transanbar USING btree (ha_nu)
-- next statement
CREATE UNIQUE INDEX ix_transanbar_re ON transanbar USING btree (re_nu)
-- next statement
CREATE INDEX ix_treasury_openline ON treasury_openline USING btree (t_kind, t_code)
-- next statement
CREATE UNIQUE INDEX ix_unit1 ON unit1 USING btree (name)
-- next statement
CREATE INDEX ix_users_name ON users USING btree (user_name)
-- next statement
CREATE INDEX ix_usersactivity_date ON usersactivity USING btree (ac_date)
-- next statement
CREATE INDEX ix_va_task_kind ON va_task USING btree (vagk_id)
-- next statement
CREATE INDEX ix_va_tasksch_agent ON va_tasksch USING btree (va_id)
-- next statement
CREATE INDEX ix_va_tasksch_date ON va_tasksch USING btree (ts_date)
-- next statement
CREATE INDEX ix_va_tasksch_task ON va_tasksch USING btree (task_id)
-- next statement
CREATE INDEX ix_vat_d_bfo ON d_bfo USING btree (id_bfo, k_kind, sum_bfo, price_takhfif, tax, duty)
-- next statement
CREATE INDEX ix_vat_d_bkh ON d_bkh USING btree (id_bkh, k_kind, sum_bkh, price_takhfif, tax, duty)
-- next statement
CREATE INDEX ix_vat_d_fo ON d_fo USING btree (id_fo, k_kind, sum_fo, price_takhfif, tax, duty)
-- next statement
CREATE INDEX ix_vat_d_kh ON d_kh USING btree (id_kh, k_kind, sum_kh, price_takhfif, tax, duty)
-- next statement
CREATE INDEX ix_vat_d_tillery ON d_tillery USING btree (id_r, k_kind, sum_price, sum_takhfif, tax, duty)
-- next statement
CREATE INDEX ix_visitagent_kind ON visitagent USING btree (vagk_id)
-- next statement
CREATE UNIQUE INDEX ix_visitor_agreement_code ON visitor_agreement USING btree (agreecode)
-- next statement
CREATE INDEX ix_visitor_agreement_visitor ON visitor_agreement USING btree (v_code, azdate)
-- next statement
CREATE INDEX ix_visitor_agreementoc_agree ON visitor_agreementoc USING btree (vagreecode)
-- next statement
CREATE INDEX ix_voucherhold ON voucherhold USING btree (sessionid, form)
-- next statement
CREATE INDEX ix_wagefactor_kind ON wagefactor USING btree (wkid, k_code)
-- next statement
CREATE UNIQUE INDEX pk_gi_kala ON gi_kala USING btree (gi_code)
-- next statement
CREATE TRIGGER taraz_month2_heads AFTER INSERT OR DELETE OR UPDATE OF a_num, user_date, fiexd ON heads2 FOR EACH ROW EXECUTE FUNCTION taraz_month2_heads()
-- next statement
CREATE TRIGGER taraz_month2_lines AFTER INSERT OR DELETE OR UPDATE OF num, acc_code, bedeh, bestan ON sanad2 FOR EACH ROW EXECUTE FUNCTION taraz_month2_lines()
-- next statement
CREATE TRIGGER taraz_month_heads AFTER INSERT OR DELETE OR UPDATE OF a_num, user_date, fiexd, user_fdate ON heads FOR EACH ROW EXECUTE FUNCTION taraz_month_heads()
-- next statement
CREATE TRIGGER taraz_month_lines AFTER INSERT OR DELETE OR UPDATE OF num, acc_code, bedeh, bestan ON sanad FOR EACH ROW EXECUTE FUNCTION taraz_month_lines()
-- next statement
CREATE TRIGGER tmpd_fs_changed AFTER INSERT OR DELETE OR UPDATE ON tmpd_fs FOR EACH ROW EXECUTE FUNCTION tmpd_fs_changed()
-- next statement
CREATE TRIGGER tmpd_fs_gross BEFORE INSERT OR UPDATE ON tmpd_fs FOR EACH ROW EXECUTE FUNCTION tmpd_fs_gross()
-- next statement
CREATE TRIGGER tmpdfactor_changed AFTER INSERT OR DELETE OR UPDATE ON tmpdfactor FOR EACH ROW EXECUTE FUNCTION tmpdfactor_changed()
-- next statement
CREATE TRIGGER tmpdfactor_gross BEFORE INSERT OR UPDATE ON tmpdfactor FOR EACH ROW EXECUTE FUNCTION tmpdfactor_gross()
-- next statement
CREATE TRIGGER tmpfkarmozd_changed AFTER INSERT OR DELETE OR UPDATE ON tmpfkarmozd FOR EACH ROW EXECUTE FUNCTION tmpheaderrows_changed()
-- next statement
CREATE TRIGGER tmpfou_changed AFTER INSERT OR DELETE OR UPDATE ON tmpfou FOR EACH ROW EXECUTE FUNCTION tmpheaderrows_changed()
-- next statement
CREATE TRIGGER tmph_fs_totals BEFORE INSERT OR UPDATE ON tmph_fs FOR EACH ROW EXECUTE FUNCTION tmph_fs_totals()
-- next statement
CREATE TRIGGER tmphfactor_removed AFTER DELETE ON tmphfactor FOR EACH ROW EXECUTE FUNCTION tmphfactor_removed()
-- next statement
CREATE TRIGGER tmphfactor_totals BEFORE INSERT OR UPDATE ON tmphfactor FOR EACH ROW EXECUTE FUNCTION tmphfactor_totals()
-- next statement
ALTER TABLE ONLY anbarid
    ADD CONSTRAINT anbarid_m_pcode_fkey FOREIGN KEY (m_pcode) REFERENCES personnel(p_code)
-- next statement
ALTER TABLE ONLY anbarpart
    ADD CONSTRAINT anbarpart_a_code_fkey FOREIGN KEY (a_code) REFERENCES anbarid(a_code)
-- next statement
ALTER TABLE ONLY anbarpart
    ADD CONSTRAINT anbarpart_ap_under_fkey FOREIGN KEY (ap_under) REFERENCES anbarpart(ap_id)
-- next statement
ALTER TABLE ONLY boagree
    ADD CONSTRAINT boagree_boothid_fkey FOREIGN KEY (boothid) REFERENCES bobooth(boothid)
-- next statement
ALTER TABLE ONLY boagree
    ADD CONSTRAINT boagree_exhid_fkey FOREIGN KEY (exhid) REFERENCES boexhibitors(exhrid)
-- next statement
ALTER TABLE ONLY bokala
    ADD CONSTRAINT bokala_boag_id_fkey FOREIGN KEY (boag_id) REFERENCES boagree(boag_id)
-- next statement
ALTER TABLE ONLY bokala
    ADD CONSTRAINT bokala_exhid_fkey FOREIGN KEY (exhid) REFERENCES boexhibitors(exhrid)
-- next statement
ALTER TABLE ONLY bokala
    ADD CONSTRAINT bokala_k_code_fkey FOREIGN KEY (k_code) REFERENCES kalaid(k_code)
-- next statement
ALTER TABLE ONLY c_havaleh
    ADD CONSTRAINT c_havaleh_havaleh_rowid_fkey FOREIGN KEY (havaleh_rowid) REFERENCES d_havaleh(rowid)
-- next statement
ALTER TABLE ONLY c_havaleh
    ADD CONSTRAINT c_havaleh_id_havaleh_fkey FOREIGN KEY (id_havaleh) REFERENCES h_ghabz(id_ghabz)
-- next statement
ALTER TABLE ONLY c_havaleh
    ADD CONSTRAINT c_havaleh_mhavaleh_rowid_fkey FOREIGN KEY (mhavaleh_rowid) REFERENCES m_havaleh(rowid)
-- next statement
ALTER TABLE ONLY c_resid
    ADD CONSTRAINT c_resid_id_resid_fkey FOREIGN KEY (id_resid) REFERENCES h_ghabz(id_ghabz)
-- next statement
ALTER TABLE ONLY c_resid
    ADD CONSTRAINT c_resid_mresid_rowid_fkey FOREIGN KEY (mresid_rowid) REFERENCES m_resid(rowid)
-- next statement
ALTER TABLE ONLY c_resid
    ADD CONSTRAINT c_resid_resid_rowid_fkey FOREIGN KEY (resid_rowid) REFERENCES d_resid(rowid)
-- next statement
ALTER TABLE ONLY color_model_inventory
    ADD CONSTRAINT color_model_inventory_a_code_fkey FOREIGN KEY (a_code) REFERENCES anbarid(a_code)
-- next statement
ALTER TABLE ONLY color_model_inventory
    ADD CONSTRAINT color_model_inventory_k_code_fkey FOREIGN KEY (k_code) REFERENCES kalaid(k_code)
-- next statement
ALTER TABLE ONLY d_bfo
    ADD CONSTRAINT d_bfo_a_code_fkey FOREIGN KEY (a_code) REFERENCES anbarid(a_code)
-- next statement
ALTER TABLE ONLY d_bfo
    ADD CONSTRAINT d_bfo_id_bfo_fkey FOREIGN KEY (id_bfo) REFERENCES h_bfo(id_bfo)
-- next statement
ALTER TABLE ONLY d_bfo
    ADD CONSTRAINT d_bfo_k_code_fkey FOREIGN KEY (k_code) REFERENCES kalaid(k_code)
-- next statement
ALTER TABLE ONLY d_bkh
    ADD CONSTRAINT d_bkh_a_code_fkey FOREIGN KEY (a_code) REFERENCES anbarid(a_code)
-- next statement
ALTER TABLE ONLY d_bkh
    ADD CONSTRAINT d_bkh_id_bkh_fkey FOREIGN KEY (id_bkh) REFERENCES h_bkh(id_bkh)
-- next statement
ALTER TABLE ONLY d_bkh
    ADD CONSTRAINT d_bkh_k_code_fkey FOREIGN KEY (k_code) REFERENCES kalaid(k_code)
-- next statement
ALTER TABLE ONLY d_csc
    ADD CONSTRAINT d_csc_cscid_fkey FOREIGN KEY (cscid) REFERENCES h_csc(id_csc) ON DELETE CASCADE
-- next statement
ALTER TABLE ONLY d_draft
    ADD CONSTRAINT d_draft_d_id_fkey FOREIGN KEY (d_id) REFERENCES h_draft(id) ON DELETE CASCADE
-- next statement
ALTER TABLE ONLY d_draft_ou
    ADD CONSTRAINT d_draft_ou_hdraft_id_fkey FOREIGN KEY (hdraft_id) REFERENCES h_draft(id) ON DELETE CASCADE
-- next statement
ALTER TABLE ONLY d_fo
    ADD CONSTRAINT d_fo_a_code_fkey FOREIGN KEY (a_code) REFERENCES anbarid(a_code)
-- next statement
ALTER TABLE ONLY d_fo
    ADD CONSTRAINT d_fo_id_fo_fkey FOREIGN KEY (id_fo) REFERENCES h_fo(id_fo)
-- next statement
ALTER TABLE ONLY d_fo
    ADD CONSTRAINT d_fo_k_code_fkey FOREIGN KEY (k_code) REFERENCES kalaid(k_code)
-- next statement
ALTER TABLE ONLY d_fo_liqui
    ADD CONSTRAINT d_fo_liqui_nu_fo_fkey FOREIGN KEY (nu_fo) REFERENCES h_fo_liqui(nu_fo)
-- next statement
ALTER TABLE ONLY d_fs
    ADD CONSTRAINT d_fs_de_fs_id_fkey FOREIGN KEY (de_fs_id) REFERENCES h_fs(h_fs_id)
-- next statement
ALTER TABLE ONLY d_fs
    ADD CONSTRAINT d_fs_de_fs_kscode_fkey FOREIGN KEY (de_fs_kscode) REFERENCES kalas(ks_code)
-- next statement
ALTER TABLE ONLY d_fz
    ADD CONSTRAINT d_fz_a_code_fkey FOREIGN KEY (a_code) REFERENCES anbarid(a_code)
-- next statement
ALTER TABLE ONLY d_fz
    ADD CONSTRAINT d_fz_id_fz_fkey FOREIGN KEY (id_fz) REFERENCES h_fz(id_fz)
-- next statement
ALTER TABLE ONLY d_fz
    ADD CONSTRAINT d_fz_k_code_fkey FOREIGN KEY (k_code) REFERENCES kalaid(k_code)
-- next statement
ALTER TABLE ONLY d_havaleh
    ADD CONSTRAINT d_havaleh_a_code_fkey FOREIGN KEY (a_code) REFERENCES anbarid(a_code)
-- next statement
ALTER TABLE ONLY d_havaleh
    ADD CONSTRAINT d_havaleh_id_havaleh_fkey FOREIGN KEY (id_havaleh) REFERENCES h_ghabz(id_ghabz)
-- next statement
ALTER TABLE ONLY d_havaleh
    ADD CONSTRAINT d_havaleh_k_code_fkey FOREIGN KEY (k_code) REFERENCES kalaid(k_code)
-- next statement
ALTER TABLE ONLY d_kh
    ADD CONSTRAINT d_kh_a_code_fkey FOREIGN KEY (a_code) REFERENCES anbarid(a_code)
-- next statement
ALTER TABLE ONLY d_kh
    ADD CONSTRAINT d_kh_id_kh_fkey FOREIGN KEY (id_kh) REFERENCES h_kh(id_kh)
-- next statement
ALTER TABLE ONLY d_kh
    ADD CONSTRAINT d_kh_k_code_fkey FOREIGN KEY (k_code) REFERENCES kalaid(k_code)
-- next statement
ALTER TABLE ONLY d_patternlabel
    ADD CONSTRAINT d_patternlabel_p_id_fkey FOREIGN KEY (p_id) REFERENCES h_patternlabel(row_id)
-- next statement
ALTER TABLE ONLY d_resid
    ADD CONSTRAINT d_resid_a_code_fkey FOREIGN KEY (a_code) REFERENCES anbarid(a_code)
-- next statement
ALTER TABLE ONLY d_resid
    ADD CONSTRAINT d_resid_id_resid_fkey FOREIGN KEY (id_resid) REFERENCES h_ghabz(id_ghabz)
-- next statement
ALTER TABLE ONLY d_resid
    ADD CONSTRAINT d_resid_k_code_fkey FOREIGN KEY (k_code) REFERENCES kalaid(k_code)
-- next statement
ALTER TABLE ONLY d_tillery
    ADD CONSTRAINT d_tillery_id_r_fkey FOREIGN KEY (id_r) REFERENCES h_tillery(r_id) ON DELETE CASCADE
-- next statement
ALTER TABLE ONLY d_vajh
    ADD CONSTRAINT d_vajh_v_id_fkey FOREIGN KEY (v_id) REFERENCES h_vajh(id_vajh)
-- next statement
ALTER TABLE ONLY exp_havaleh
    ADD CONSTRAINT exp_havaleh_havaleh_rowid_fkey FOREIGN KEY (havaleh_rowid) REFERENCES d_havaleh(rowid)
-- next statement
ALTER TABLE ONLY exp_havaleh
    ADD CONSTRAINT exp_havaleh_id_havaleh_fkey FOREIGN KEY (id_havaleh) REFERENCES h_ghabz(id_ghabz)
-- next statement
ALTER TABLE ONLY exp_inventory
    ADD CONSTRAINT exp_inventory_a_code_fkey FOREIGN KEY (a_code) REFERENCES anbarid(a_code)
-- next statement
ALTER TABLE ONLY exp_inventory
    ADD CONSTRAINT exp_inventory_k_code_fkey FOREIGN KEY (k_code) REFERENCES kalaid(k_code)
-- next statement
ALTER TABLE ONLY exp_resid
    ADD CONSTRAINT exp_resid_id_resid_fkey FOREIGN KEY (id_resid) REFERENCES h_ghabz(id_ghabz)
-- next statement
ALTER TABLE ONLY exp_resid
    ADD CONSTRAINT exp_resid_resid_rowid_fkey FOREIGN KEY (resid_rowid) REFERENCES d_resid(rowid)
-- next statement
ALTER TABLE ONLY ghabzersal
    ADD CONSTRAINT ghabzersal_id_ghabz_fkey FOREIGN KEY (id_ghabz) REFERENCES h_ghabz(id_ghabz)
-- next statement
ALTER TABLE ONLY guy_group_detail
    ADD CONSTRAINT guy_group_detail_ggd_id_fkey FOREIGN KEY (ggd_id) REFERENCES guy_group(gg_id)
-- next statement
ALTER TABLE ONLY guy_group_member
    ADD CONSTRAINT guy_group_member_gg_id_fkey FOREIGN KEY (gg_id) REFERENCES guy_group(gg_id)
-- next statement
ALTER TABLE ONLY guy_group_member
    ADD CONSTRAINT guy_group_member_guy_code_fkey FOREIGN KEY (guy_code) REFERENCES guys(guy_code)
-- next statement
ALTER TABLE ONLY guys_acc
    ADD CONSTRAINT guys_acc_g_code_fkey FOREIGN KEY (g_code) REFERENCES guys(guy_code)
-- next statement
ALTER TABLE ONLY guys_openline
    ADD CONSTRAINT guys_openline_g_code_fkey FOREIGN KEY (g_code) REFERENCES guys(guy_code)
-- next statement
ALTER TABLE ONLY h_prefactor
    ADD CONSTRAINT h_prefactor_d_id_fkey FOREIGN KEY (d_id) REFERENCES h_draft(id) ON DELETE CASCADE
-- next statement
ALTER TABLE ONLY inventory
    ADD CONSTRAINT inventory_a_code_fkey FOREIGN KEY (a_code) REFERENCES anbarid(a_code)
-- next statement
ALTER TABLE ONLY inventory
    ADD CONSTRAINT inventory_ap_id_fkey FOREIGN KEY (ap_id) REFERENCES anbarpart(ap_id)
-- next statement
ALTER TABLE ONLY inventory
    ADD CONSTRAINT inventory_k_code_fkey FOREIGN KEY (k_code) REFERENCES kalaid(k_code)
-- next statement
ALTER TABLE ONLY kala_arzesh
    ADD CONSTRAINT kala_arzesh_k_code_fkey FOREIGN KEY (k_code) REFERENCES kalaid(k_code)
-- next statement
ALTER TABLE ONLY kala_awardd
    ADD CONSTRAINT kala_awardd_awd_hrowid_fkey FOREIGN KEY (awd_hrowid) REFERENCES kala_awardh(awh_rowid) ON DELETE CASCADE
-- next statement
ALTER TABLE ONLY kala_awardd
    ADD CONSTRAINT kala_awardd_awd_k_code_fkey FOREIGN KEY (awd_k_code) REFERENCES kalaid(k_code)
-- next statement
ALTER TABLE ONLY kala_awardh
    ADD CONSTRAINT kala_awardh_awh_k_code_fkey FOREIGN KEY (awh_k_code) REFERENCES kalaid(k_code)
-- next statement
ALTER TABLE ONLY kala_webprop
    ADD CONSTRAINT kala_webprop_k_code_fkey FOREIGN KEY (k_code) REFERENCES kalaid(k_code)
-- next statement
ALTER TABLE ONLY kalaid
    ADD CONSTRAINT kalaid_k_gi_fkey FOREIGN KEY (k_gi) REFERENCES gi_kala(gi_code)
-- next statement
ALTER TABLE ONLY kalaid
    ADD CONSTRAINT kalaid_k_propid1_fkey FOREIGN KEY (k_propid1) REFERENCES kala_prop1(kpr1_id)
-- next statement
ALTER TABLE ONLY kalaid
    ADD CONSTRAINT kalaid_k_propid2_fkey FOREIGN KEY (k_propid2) REFERENCES kala_prop2(kpr2_id)
-- next statement
ALTER TABLE ONLY kalaid
    ADD CONSTRAINT kalaid_k_propid3_fkey FOREIGN KEY (k_propid3) REFERENCES kala_prop3(kpr3_id)
-- next statement
ALTER TABLE ONLY kalaid
    ADD CONSTRAINT kalaid_k_propid4_fkey FOREIGN KEY (k_propid4) REFERENCES kala_prop4(kpr4_id)
-- next statement
ALTER TABLE ONLY kalaid
    ADD CONSTRAINT kalaid_k_propid5_fkey FOREIGN KEY (k_propid5) REFERENCES kala_prop5(kpr5_id)
-- next statement
ALTER TABLE ONLY kalaid
    ADD CONSTRAINT kalaid_m_code_fkey FOREIGN KEY (m_code) REFERENCES sazandeh(m_code)
-- next statement
ALTER TABLE ONLY kalaid
    ADD CONSTRAINT kalaid_u_code1_fkey FOREIGN KEY (u_code1) REFERENCES unit1(u_code1)
-- next statement
ALTER TABLE ONLY kalaid
    ADD CONSTRAINT kalaid_u_code2_fkey FOREIGN KEY (u_code2) REFERENCES unit1(u_code1)
-- next statement
ALTER TABLE ONLY kalaocode
    ADD CONSTRAINT kalaocode_k_code_fkey FOREIGN KEY (k_code) REFERENCES kalaid(k_code)
-- next statement
ALTER TABLE ONLY kalaprices
    ADD CONSTRAINT kalaprices_k_code_fkey FOREIGN KEY (k_code) REFERENCES kalaid(k_code) ON DELETE CASCADE
-- next statement
ALTER TABLE ONLY kalas
    ADD CONSTRAINT kalas_ks_gcode_fkey FOREIGN KEY (ks_gcode) REFERENCES ks_group(ks_gcode)
-- next statement
ALTER TABLE ONLY kalas
    ADD CONSTRAINT kalas_ks_ucode_fkey FOREIGN KEY (ks_ucode) REFERENCES unit1(u_code1)
-- next statement
ALTER TABLE ONLY kalasector
    ADD CONSTRAINT kalasector_mastercode_fkey FOREIGN KEY (mastercode) REFERENCES kalaid(k_code)
-- next statement
ALTER TABLE ONLY kalasector
    ADD CONSTRAINT kalasector_sectorcode_fkey FOREIGN KEY (sectorcode) REFERENCES kalaid(k_code)
-- next statement
ALTER TABLE ONLY m_havaleh
    ADD CONSTRAINT m_havaleh_havaleh_rowid_fkey FOREIGN KEY (havaleh_rowid) REFERENCES d_havaleh(rowid)
-- next statement
ALTER TABLE ONLY m_havaleh
    ADD CONSTRAINT m_havaleh_id_havaleh_fkey FOREIGN KEY (id_havaleh) REFERENCES h_ghabz(id_ghabz)
-- next statement
ALTER TABLE ONLY m_resid
    ADD CONSTRAINT m_resid_id_resid_fkey FOREIGN KEY (id_resid) REFERENCES h_ghabz(id_ghabz)
-- next statement
ALTER TABLE ONLY m_resid
    ADD CONSTRAINT m_resid_resid_rowid_fkey FOREIGN KEY (resid_rowid) REFERENCES d_resid(rowid)
-- next statement
ALTER TABLE ONLY model_inventory
    ADD CONSTRAINT model_inventory_a_code_fkey FOREIGN KEY (a_code) REFERENCES anbarid(a_code)
-- next statement
ALTER TABLE ONLY model_inventory
    ADD CONSTRAINT model_inventory_k_code_fkey FOREIGN KEY (k_code) REFERENCES kalaid(k_code)
-- next statement
ALTER TABLE ONLY model
    ADD CONSTRAINT model_maker_code_fkey FOREIGN KEY (maker_code) REFERENCES sazandeh(m_code)
-- next statement
ALTER TABLE ONLY personnel_acc
    ADD CONSTRAINT personnel_acc_personnel_code_fkey FOREIGN KEY (personnel_code) REFERENCES personnel(p_code)
-- next statement
ALTER TABLE ONLY pos_basket
    ADD CONSTRAINT pos_basket_k_code_fkey FOREIGN KEY (k_code) REFERENCES kalaid(k_code)
-- next statement
ALTER TABLE ONLY pos_basket
    ADD CONSTRAINT pos_basket_pr_row_id_fkey FOREIGN KEY (pr_row_id) REFERENCES pos_key_redifinition(row_id) ON DELETE CASCADE
-- next statement
ALTER TABLE ONLY pos_vajh
    ADD CONSTRAINT pos_vajh_r_id_fkey FOREIGN KEY (r_id) REFERENCES h_tillery(r_id) ON DELETE CASCADE
-- next statement
ALTER TABLE ONLY s_havaleh
    ADD CONSTRAINT s_havaleh_havaleh_rowid_fkey FOREIGN KEY (havaleh_rowid) REFERENCES d_havaleh(rowid)
-- next statement
ALTER TABLE ONLY s_havaleh
    ADD CONSTRAINT s_havaleh_id_havaleh_fkey FOREIGN KEY (id_havaleh) REFERENCES h_ghabz(id_ghabz)
-- next statement
ALTER TABLE ONLY s_inventory
    ADD CONSTRAINT s_inventory_a_code_fkey FOREIGN KEY (a_code) REFERENCES anbarid(a_code)
-- next statement
ALTER TABLE ONLY s_inventory
    ADD CONSTRAINT s_inventory_k_code_fkey FOREIGN KEY (k_code) REFERENCES kalaid(k_code)
-- next statement
ALTER TABLE ONLY s_resid
    ADD CONSTRAINT s_resid_id_resid_fkey FOREIGN KEY (id_resid) REFERENCES h_ghabz(id_ghabz)
-- next statement
ALTER TABLE ONLY s_resid
    ADD CONSTRAINT s_resid_resid_rowid_fkey FOREIGN KEY (resid_rowid) REFERENCES d_resid(rowid)
-- next statement
ALTER TABLE ONLY sahamdaran_acc
    ADD CONSTRAINT sahamdaran_acc_sh_code_fkey FOREIGN KEY (sh_code) REFERENCES sahamdaran(sh_code)
-- next statement
ALTER TABLE ONLY tgh_dghest
    ADD CONSTRAINT tgh_dghest_gh_hrowid_fkey FOREIGN KEY (gh_hrowid) REFERENCES tgh_hghest(hgh_rowid) ON DELETE CASCADE
-- next statement
ALTER TABLE ONLY tillerydiscount_d
    ADD CONSTRAINT tillerydiscount_d_rd_id_fkey FOREIGN KEY (rd_id) REFERENCES tillerydiscount_h(rd_id) ON DELETE CASCADE
-- next statement
ALTER TABLE ONLY tillerydiscount_d
    ADD CONSTRAINT tillerydiscount_d_rd_kcode_fkey FOREIGN KEY (rd_kcode) REFERENCES kalaid(k_code)
-- next statement
ALTER TABLE ONLY tlo_dloan
    ADD CONSTRAINT tlo_dloan_l_hrowid_fkey FOREIGN KEY (l_hrowid) REFERENCES tlo_hloan(l_hrowid) ON DELETE CASCADE
-- next statement
ALTER TABLE ONLY tmpd_fs
    ADD CONSTRAINT tmpd_fs_d_fs_id_fkey FOREIGN KEY (d_fs_id) REFERENCES tmph_fs(fs_id) ON DELETE CASCADE
-- next statement
ALTER TABLE ONLY tmpdcsc
    ADD CONSTRAINT tmpdcsc_cscid_fkey FOREIGN KEY (cscid) REFERENCES tmphcsc(id_csc) ON DELETE CASCADE
-- next statement
ALTER TABLE ONLY tmpdfactor
    ADD CONSTRAINT tmpdfactor_id_fkey FOREIGN KEY (id) REFERENCES tmphfactor(id) ON DELETE CASCADE
-- next statement
ALTER TABLE ONLY tmpdinflow
    ADD CONSTRAINT tmpdinflow_cscid_fkey FOREIGN KEY (cscid) REFERENCES tmphcsc(id_csc) ON DELETE CASCADE
-- next statement
ALTER TABLE ONLY tmpdvajh
    ADD CONSTRAINT tmpdvajh_v_id_fkey FOREIGN KEY (v_id) REFERENCES tmphvajh(id_vajh) ON DELETE CASCADE
-- next statement
ALTER TABLE ONLY tmpfo_vajh
    ADD CONSTRAINT tmpfo_vajh_id_vajh_fkey FOREIGN KEY (id_vajh) REFERENCES tmphvajh(id_vajh) ON DELETE CASCADE
-- next statement
ALTER TABLE ONLY touchkeykala
    ADD CONSTRAINT touchkeykala_group_id_fkey FOREIGN KEY (group_id) REFERENCES touchkeygroup(tkg_gid) ON DELETE CASCADE
-- next statement
ALTER TABLE ONLY va_task
    ADD CONSTRAINT va_task_vagk_id_fkey FOREIGN KEY (vagk_id) REFERENCES va_kind(vagk_id)
-- next statement
ALTER TABLE ONLY va_tasksch
    ADD CONSTRAINT va_tasksch_task_id_fkey FOREIGN KEY (task_id) REFERENCES va_task(task_id)
-- next statement
ALTER TABLE ONLY va_tasksch
    ADD CONSTRAINT va_tasksch_va_id_fkey FOREIGN KEY (va_id) REFERENCES visitagent(va_id)
-- next statement
ALTER TABLE ONLY visitagent
    ADD CONSTRAINT visitagent_vagk_id_fkey FOREIGN KEY (vagk_id) REFERENCES va_kind(vagk_id)
-- next statement
ALTER TABLE ONLY visitor_agreement
    ADD CONSTRAINT visitor_agreement_v_code_fkey FOREIGN KEY (v_code) REFERENCES visitor(v_code)
-- next statement
ALTER TABLE ONLY visitor_agreementoc
    ADD CONSTRAINT visitor_agreementoc_wageid_fkey FOREIGN KEY (wageid) REFERENCES wagekind(wk_id)
-- next statement
ALTER TABLE ONLY wagefactor
    ADD CONSTRAINT wagefactor_wkid_fkey FOREIGN KEY (wkid) REFERENCES wagekind(wk_id)
