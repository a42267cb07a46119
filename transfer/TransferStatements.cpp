/*
 * Builds the SQL text used by the transfer. The six inserts for the slip and line tables are
 * assembled column by column with InsertStatement; each is built once, on the first call of its
 * accessor, and kept as a function-local static. The other functions return fixed text: reads of
 * the highest slip numbers and of the counter rows under update locks, the counter updates,
 * customer and card lookups, the addition to a customer's totals and single-invoice checks against
 * eta and vega. Columns tied to a parameter take values bound by name, while the rest get fixed
 * values given here.
 */
#include "transfer/TransferStatements.h"

#include "db/SqlText.h"
#include "mapping/MappingStatements.h"
#include "source/SourceStatements.h"

namespace transfer::sql {

namespace {

using Style = InsertStatement::Style;

// The customer account row and what the header writer reads with it; only the condition differs.
const QString kCustomerLookup =
    QStringLiteral("Select TOP 1 *,ADRESLER.ADRTEL1,ADRESLER.ADRADRES1,ADRESLER.ADRADRES2 From CARKART "
                   "Left Join ADRESLER On (CARKART.CARKOD=ADRESLER.ADRKOD1 AND ADRITEMNO=1) "
                   "LEFT JOIN KIMLIKLER ON CARKART.CARKOD=KIMLIKLER.KIMKOD WHERE ");

// Each param call ties a column to a named parameter. The integer, text and date calls give a
// column a fixed value, or the builder's default for a text column named without one.
InsertStatement buildFatFis()
{
    // Plain style, shared with STKFIS, CARFIS and CARHAR; only FATHAR and STKHAR use Bracketed.
    InsertStatement insert(QStringLiteral("FATFIS"), Style::Plain);
    // pTar, pRefNo and pCarKod appear in all six inserts, and pEvrakNo1 to pEvrakNo3 in all three
    // slip headers, so the same values can be bound to each by name. FATFISANADEPO gets a fixed
    // text here, while STKFIS takes its depot from pDepo. The preparation, check and approval
    // columns, dates included, are bound parameters here but fixed in CARFIS.
    insert.param(QStringLiteral("FATFISTAR"), QStringLiteral("pTar"))
        .param(QStringLiteral("FATFISREFNO"), QStringLiteral("pRefNo"))
        .integer(QStringLiteral("FATFISTIPI"), 3)
        .integer(QStringLiteral("FATFISGCFLAG"), 2)
        .integer(QStringLiteral("FATFISKAYONC"), 1)
        .integer(QStringLiteral("FATFISIPTALFLAG"), 0)
        .integer(QStringLiteral("FATFISKAYNAK"), 3)
        .param(QStringLiteral("FATFISSTKREFNO"), QStringLiteral("pStkRefNo"))
        .param(QStringLiteral("FATFISCARREFNO"), QStringLiteral("pCarRefNo"))
        .integer(QStringLiteral("FATFISMUHREFNO"), 0)
        .integer(QStringLiteral("FATFISKASREFNO"), 0)
        .integer(QStringLiteral("FATFISBANREFNO"), 0)
        .integer(QStringLiteral("FATFISKAPFLAG"), 0)
        .integer(QStringLiteral("FATFISBASFLAG"), 0)
        .integer(QStringLiteral("FATFISOZELFIS"), 0)
        .integer(QStringLiteral("FATFISDEPOFLAG"), 0)
        .integer(QStringLiteral("FATFISIADEFLAG"), 0)
        .integer(QStringLiteral("FATFISKDVDAHILFLAG"), 0)
        .param(QStringLiteral("FATFISTEVKIFATFLAG"), QStringLiteral("pFATevFLAG"))
        .text(QStringLiteral("FATFISANADEPO"), QStringLiteral("D-01"))
        .text(QStringLiteral("FATFISPARTIKOD"))
        .text(QStringLiteral("FATFISODEMEKOD"))
        .text(QStringLiteral("FATFISSATKOD"))
        .text(QStringLiteral("FATFISMASMER"))
        .param(QStringLiteral("FATFISCARKOD"), QStringLiteral("pCarKod"))
        .param(QStringLiteral("FATFISCARUNVAN"), QStringLiteral("pCarUnv"))
        .integer(QStringLiteral("FATFISADRESNO"), 1)
        .param(QStringLiteral("FATFISADRES1"), QStringLiteral("pAdr1"))
        .param(QStringLiteral("FATFISADRES2"), QStringLiteral("pAdr2"))
        .param(QStringLiteral("FATFISADRES3"), QStringLiteral("pAdr3"))
        .param(QStringLiteral("FATFISPOSTAKOD"), QStringLiteral("pPostaKod"))
        .param(QStringLiteral("FATFISULKE"), QStringLiteral("pUlke"))
        .param(QStringLiteral("FATFISIL"), QStringLiteral("pSehir"))
        .param(QStringLiteral("FATFISILCE"), QStringLiteral("pIlce"))
        .param(QStringLiteral("FATFISVERDAIRE"), QStringLiteral("pVD"))
        .param(QStringLiteral("FATFISVERHESNO"), QStringLiteral("pVN"))
        .param(QStringLiteral("FATFISSAAT"), QStringLiteral("pSaat"))
        .param(QStringLiteral("FATFISEVRAKNO1"), QStringLiteral("pEvrakNo1"))
        .param(QStringLiteral("FATFISEVRAKNO2"), QStringLiteral("pEvrakNo2"))
        .param(QStringLiteral("FATFISEVRAKNO3"), QStringLiteral("pEvrakNo3"))
        .text(QStringLiteral("FATFISOZKOD1"))
        .text(QStringLiteral("FATFISOZKOD2"))
        .text(QStringLiteral("FATFISOZKOD3"))
        .text(QStringLiteral("FATFISACIKLAMA1"))
        .text(QStringLiteral("FATFISACIKLAMA2"))
        .text(QStringLiteral("FATFISACIKLAMA3"))
        .param(QStringLiteral("FATFISHAZKOD"), QStringLiteral("pHazKod"))
        .param(QStringLiteral("FATFISHAZTAR"), QStringLiteral("pHazTar"))
        .param(QStringLiteral("FATFISHAZNOT"), QStringLiteral("pHazNot"))
        .param(QStringLiteral("FATFISKONTKOD"), QStringLiteral("pKontKod"))
        .param(QStringLiteral("FATFISKONTTAR"), QStringLiteral("pKontTar"))
        .param(QStringLiteral("FATFISKONTNOT"), QStringLiteral("pKontNot"))
        .param(QStringLiteral("FATFISONAYKOD"), QStringLiteral("pOnayKod"))
        .param(QStringLiteral("FATFISONAYTAR"), QStringLiteral("pOnayTar"))
        .param(QStringLiteral("FATFISONAYNOT"), QStringLiteral("pOnayNot"))
        .integer(QStringLiteral("FATFISKDVORANI"), 18)
        .param(QStringLiteral("FATFISMALTOP"), QStringLiteral("pMalTop"))
        .integer(QStringLiteral("FATFISKALINDYTOP"), 0)
        .integer(QStringLiteral("FATFISKALINDTTOP"), 0)
        .integer(QStringLiteral("FATFISSATINDTOP"), 0)
        .integer(QStringLiteral("FATFISGENINDTOP"), 0)
        .integer(QStringLiteral("FATFISSATMASTOP"), 0)
        .integer(QStringLiteral("FATFISGENMASTOP"), 0)
        .param(QStringLiteral("FATFISBRUTTOPLAM"), QStringLiteral("pBrutTop"))
        .param(QStringLiteral("FATFISKDVMATRAHI"), QStringLiteral("pKdvMat"))
        .param(QStringLiteral("FATFISKDVTUTARI"), QStringLiteral("pKdvTop"))
        .param(QStringLiteral("FATFISARATOPLAM"), QStringLiteral("pAraTop"))
        .integer(QStringLiteral("FATFISKDVALTIINDTOP"), 0)
        .integer(QStringLiteral("FATFISKDVALTIEKTOP"), 0)
        .param(QStringLiteral("FATFISGENTOPLAM"), QStringLiteral("pFatTut"))
        .integer(QStringLiteral("FATFISTEVTUTAR"), 0)
        .param(QStringLiteral("FATFISDOVTAR"), QStringLiteral("pDovTar"))
        .text(QStringLiteral("FATFISDOVKOD"))
        .text(QStringLiteral("FATFISDOVTUR"))
        .integer(QStringLiteral("FATFISDOVKUR"), 0)
        .integer(QStringLiteral("FATFISGENDOVTOP"), 0)
        .integer(QStringLiteral("FATFISTEVNO"), 0)
        .integer(QStringLiteral("FATFISTEVORAN"), 0)
        .integer(QStringLiteral("FATFISSEVNO"), 1)
        .text(QStringLiteral("FATFISISYKOD"), QStringLiteral("MERKEZ"))
        .integer(QStringLiteral("FATFISOTVFLAG"), 0)
        .integer(QStringLiteral("FATFISOTVKDVBLOKAJ"), 0)
        .integer(QStringLiteral("FATFISTOPOTV"), 0)
        .param(QStringLiteral("FATFISTOPOTUT"), QStringLiteral("pFatOTut"))
        .param(QStringLiteral("FATFISTCKIMLIKNO"), QStringLiteral("pKimNo"))
        .param(QStringLiteral("FATFISEFATFLAG"), QStringLiteral("pEFATFLAG"));
    // Returned by value; fatFisInsert keeps the single copy that is used.
    return insert;
}

InsertStatement buildStkFis()
{
    InsertStatement insert(QStringLiteral("STKFIS"), Style::Plain);
    // Shares pBrutTop and pKdvTop with FATFIS. pKdvMat, which FATFIS writes to FATFISKDVMATRAHI,
    // goes to STKFISTOPNTUT here. pIndTop, pGenTop and pOTop belong to this statement alone, and
    // pDepo is shared with both line inserts. STKFISTRNTAR gets a fixed date literal instead of a
    // parameter.
    insert.param(QStringLiteral("STKFISTAR"), QStringLiteral("pTar"))
        .param(QStringLiteral("STKFISREFNO"), QStringLiteral("pRefNo"))
        .integer(QStringLiteral("STKFISTIPI"), 3)
        .integer(QStringLiteral("STKFISGCFLAG"), 2)
        .integer(QStringLiteral("STKFISKAYONC"), 2)
        .integer(QStringLiteral("STKFISDEPO"), 0)
        .integer(QStringLiteral("STKFISOZELFIS"), 0)
        .integer(QStringLiteral("STKFISIADE"), 0)
        .integer(QStringLiteral("STKFISKAYNAK"), 3)
        .param(QStringLiteral("STKFISCARKOD"), QStringLiteral("pCarKod"))
        .integer(QStringLiteral("STKFISREFNO2"), 0)
        .param(QStringLiteral("STKFISANADEPO"), QStringLiteral("pDepo"))
        .text(QStringLiteral("STKFISKARDEPO"))
        .text(QStringLiteral("STKFISOZKOD1"))
        .text(QStringLiteral("STKFISOZKOD2"))
        .text(QStringLiteral("STKFISOZKOD3"))
        .text(QStringLiteral("STKFISACIKLAMA1"))
        .text(QStringLiteral("STKFISACIKLAMA2"))
        .text(QStringLiteral("STKFISACIKLAMA3"))
        .param(QStringLiteral("STKFISEVRAKNO1"), QStringLiteral("pEvrakNo1"))
        .param(QStringLiteral("STKFISEVRAKNO2"), QStringLiteral("pEvrakNo2"))
        .param(QStringLiteral("STKFISEVRAKNO3"), QStringLiteral("pEvrakNo3"))
        .param(QStringLiteral("STKFISDOVTAR"), QStringLiteral("pDovTar"))
        .text(QStringLiteral("STKFISPARTIKOD"))
        .text(QStringLiteral("STKFISMASMER"))
        .param(QStringLiteral("STKFISTOPBTUT"), QStringLiteral("pBrutTop"))
        .param(QStringLiteral("STKFISTOPISK"), QStringLiteral("pIndTop"))
        .param(QStringLiteral("STKFISTOPNTUT"), QStringLiteral("pKdvMat"))
        .param(QStringLiteral("STKFISTOPKDV"), QStringLiteral("pKdvTop"))
        .param(QStringLiteral("STKFISTOPKTUT"), QStringLiteral("pGenTop"))
        .integer(QStringLiteral("STKFISSEVNO"), 1)
        .text(QStringLiteral("STKFISISYKOD"), QStringLiteral("MERKEZ"))
        .integer(QStringLiteral("STKFISOTVFLAG"), 0)
        .integer(QStringLiteral("STKFISTOPOTV"), 0)
        .param(QStringLiteral("STKFISTOPOTUT"), QStringLiteral("pOTop"))
        .text(QStringLiteral("STKFISDOVKOD"))
        .text(QStringLiteral("STKFISDOVTUR"))
        .integer(QStringLiteral("STKFISDOVKUR"), 0)
        .integer(QStringLiteral("STKFISDOVTOP"), 0)
        .date(QStringLiteral("STKFISTRNTAR"), QStringLiteral("19000101"))
        .integer(QStringLiteral("STKFISTRNREFNO"), 0)
        .integer(QStringLiteral("STKFISTRNTIPI"), 0)
        .integer(QStringLiteral("STKFISDISTIP"), 0)
        .text(QStringLiteral("STKFISDISKOD"))
        .integer(QStringLiteral("STKFISMUHREFNO"), 0);
    // Built once through stkFisInsert.
    return insert;
}

InsertStatement buildCarFis()
{
    InsertStatement insert(QStringLiteral("CARFIS"), Style::Plain);
    // The customer slip takes its two totals from pBorc and pAlacak and its workplace code from
    // pIsyeri. FATFIS and STKFIS instead write the fixed text MERKEZ to their ISYKOD columns. The
    // HAZTAR, KONTTAR and ONAYTAR dates are fixed literals here, unlike in FATFIS.
    insert.param(QStringLiteral("CARFISTAR"), QStringLiteral("pTar"))
        .param(QStringLiteral("CARFISREFNO"), QStringLiteral("pRefNo"))
        .integer(QStringLiteral("CARFISTIPI"), 4)
        .integer(QStringLiteral("CARFISKAYONC"), 2)
        .integer(QStringLiteral("CARFISOZELFIS"), 0)
        .integer(QStringLiteral("CARFISKAYNAK"), 3)
        .integer(QStringLiteral("CARFISKARREFNO"), 0)
        .integer(QStringLiteral("CARFISMUHREFNO"), 0)
        .param(QStringLiteral("CARFISCARKOD"), QStringLiteral("pCarKod"))
        .param(QStringLiteral("CARFISCARUNVAN"), QStringLiteral("pCarUnv"))
        .text(QStringLiteral("CARFISCARKARSIKOD"))
        .text(QStringLiteral("CARFISCARKARSIUNVAN"))
        .text(QStringLiteral("CARFISOZKOD1"))
        .text(QStringLiteral("CARFISOZKOD2"))
        .text(QStringLiteral("CARFISOZKOD3"))
        .text(QStringLiteral("CARFISACIKLAMA1"))
        .text(QStringLiteral("CARFISACIKLAMA2"))
        .text(QStringLiteral("CARFISACIKLAMA3"))
        .param(QStringLiteral("CARFISEVRAKNO1"), QStringLiteral("pEvrakNo1"))
        .param(QStringLiteral("CARFISEVRAKNO2"), QStringLiteral("pEvrakNo2"))
        .param(QStringLiteral("CARFISEVRAKNO3"), QStringLiteral("pEvrakNo3"))
        .param(QStringLiteral("CARFISDOVTAR"), QStringLiteral("pDovTar"))
        .param(QStringLiteral("CARFISBORCTOP"), QStringLiteral("pBorc"))
        .param(QStringLiteral("CARFISALACAKTOP"), QStringLiteral("pAlacak"))
        .integer(QStringLiteral("CARFISDOVBORCTOP"), 0)
        .integer(QStringLiteral("CARFISDOVALACAKTOP"), 0)
        .text(QStringLiteral("CARFISHAZKOD"))
        .date(QStringLiteral("CARFISHAZTAR"), QStringLiteral("19000101"))
        .text(QStringLiteral("CARFISHAZNOT"))
        .text(QStringLiteral("CARFISKONTKOD"))
        .date(QStringLiteral("CARFISKONTTAR"), QStringLiteral("19000101"))
        .text(QStringLiteral("CARFISKONTNOT"))
        .text(QStringLiteral("CARFISONAYKOD"))
        .date(QStringLiteral("CARFISONAYTAR"), QStringLiteral("19000101"))
        .text(QStringLiteral("CARFISONAYNOT"))
        .text(QStringLiteral("CARFISMASMER"))
        .integer(QStringLiteral("CARFISTOPREFNO"), 0)
        .integer(QStringLiteral("CARFISSEVNO"), 1)
        .param(QStringLiteral("CARFISISYKOD"), QStringLiteral("pIsyeri"));
    // Built once through carFisInsert.
    return insert;
}

InsertStatement buildCarHar()
{
    InsertStatement insert(QStringLiteral("CARHAR"), Style::Plain);
    // The movement carries only pEvrakNo1 as its document number, with pAcik, pTutar, pKdvTut and
    // pKalan as its other bound values. CARHARSIRANO is fixed at 1 and CARHARISTIPKOD at the text
    // FATURA. Its due, value and extra dates are fixed date literals.
    insert.param(QStringLiteral("CARHARTAR"), QStringLiteral("pTar"))
        .param(QStringLiteral("CARHARREFNO"), QStringLiteral("pRefNo"))
        .integer(QStringLiteral("CARHARTIPI"), 4)
        .integer(QStringLiteral("CARHARKAYONC"), 2)
        .integer(QStringLiteral("CARHAROZELFIS"), 0)
        .integer(QStringLiteral("CARHARKAYNAK"), 3)
        .integer(QStringLiteral("CARHARKARREFNO"), 0)
        .integer(QStringLiteral("CARHARMUHREFNO"), 0)
        .param(QStringLiteral("CARHARCARKOD"), QStringLiteral("pCarKod"))
        .param(QStringLiteral("CARHARCARUNVAN"), QStringLiteral("pCarUnv"))
        .text(QStringLiteral("CARHARCARKARSIKOD"))
        .text(QStringLiteral("CARHARCARKARSIUNVAN"))
        .integer(QStringLiteral("CARHARSIRANO"), 1)
        .integer(QStringLiteral("CARHARISTIPNO"), 1)
        .text(QStringLiteral("CARHARISTIPKOD"), QStringLiteral("FATURA"))
        .param(QStringLiteral("CARHAREVRAKNO"), QStringLiteral("pEvrakNo1"))
        .param(QStringLiteral("CARHARACIKLAMA"), QStringLiteral("pAcik"))
        .integer(QStringLiteral("CARHARGCFLAG"), 1)
        .param(QStringLiteral("CARHARTUTAR"), QStringLiteral("pTutar"))
        .text(QStringLiteral("CARHARDOVKOD"))
        .text(QStringLiteral("CARHARDOVTUR"))
        .integer(QStringLiteral("CARHARDOVTUTAR"), 0)
        .date(QStringLiteral("CARHARVADETAR"), QStringLiteral("19000101"))
        .date(QStringLiteral("CARHARVALORTAR"), QStringLiteral("19000101"))
        .text(QStringLiteral("CARHAROZKOD"))
        .integer(QStringLiteral("CARHARCSKENDI"), 0)
        .integer(QStringLiteral("CARHARODENDI"), 2)
        .text(QStringLiteral("CARHARACIKLAMA1"))
        .text(QStringLiteral("CARHARACIKLAMA2"))
        .text(QStringLiteral("CARHARACIKLAMA3"))
        .text(QStringLiteral("CARHARMUHKOD"))
        .text(QStringLiteral("CARHARMASMER"))
        .integer(QStringLiteral("CARHARIADEFLAG"), 0)
        .date(QStringLiteral("CARHARKDVVADESI"), QStringLiteral("19000101"))
        .param(QStringLiteral("CARHARKDVTUTAR"), QStringLiteral("pKdvTut"))
        .integer(QStringLiteral("CARHARTOPREFNO"), 0)
        .text(QStringLiteral("CARHAREKCHAR1"))
        .text(QStringLiteral("CARHAREKCHAR2"))
        .integer(QStringLiteral("CARHAREKINT1"), 0)
        .integer(QStringLiteral("CARHAREKINT2"), 0)
        .date(QStringLiteral("CARHAREKDATE1"), QStringLiteral("19000101"))
        .date(QStringLiteral("CARHAREKDATE2"), QStringLiteral("19000101"))
        .integer(QStringLiteral("CARHAREKTUT1"), 0)
        .integer(QStringLiteral("CARHAREKTUT2"), 0)
        .integer(QStringLiteral("CARHAREKMIK1"), 0)
        .integer(QStringLiteral("CARHAREKMIK2"), 0)
        .integer(QStringLiteral("CARHAREKDOVTUT1"), 0)
        .integer(QStringLiteral("CARHAREKDOVTUT2"), 0)
        .integer(QStringLiteral("CARHAREKORAN1"), 0)
        .integer(QStringLiteral("CARHAREKORAN2"), 0)
        .text(QStringLiteral("CARHARDOVKOD2"))
        .text(QStringLiteral("CARHARDOVTUR2"))
        .integer(QStringLiteral("CARHARDOVTUTAR2"), 0)
        .integer(QStringLiteral("CARHARDOVKUR"), 0)
        .integer(QStringLiteral("CARHARDOVKUR2"), 0)
        .integer(QStringLiteral("CARHARODENEN"), 0)
        .param(QStringLiteral("CARHARKALAN"), QStringLiteral("pKalan"))
        .integer(QStringLiteral("CARHARODEREFNO"), 0)
        .integer(QStringLiteral("CARHARODESIRANO"), 0)
        .integer(QStringLiteral("CARHARDISTIP"), 0)
        .text(QStringLiteral("CARHARDISKOD"));
    // Built once through carHarInsert.
    return insert;
}

InsertStatement buildFatHar()
{
    // Bracketed like STKHAR, unlike the four other inserts.
    InsertStatement insert(QStringLiteral("FATHAR"), Style::Bracketed);
    // pHarSira, pStkKod, pStkCins, pStkBirim, pDepo, pBarkod, pMiktar, pFiyat, pTutar, pKdv, the
    // pInd and pIndTut series, and the totals through pOtvTut are shared by name with STKHAR.
    // pKodTipi, pMUHKOD, pTEVKOD, pTEVORAN and pEKVERGI are this statement's own. FATHAREFATFLAG
    // is a fixed integer, while the header's FATFISEFATFLAG comes from pEFATFLAG.
    insert.param(QStringLiteral("FATHARTAR"), QStringLiteral("pTar"))
        .param(QStringLiteral("FATHARREFNO"), QStringLiteral("pRefNo"))
        .integer(QStringLiteral("FATHARTIPI"), 3)
        .integer(QStringLiteral("FATHARGCFLAG"), 2)
        .integer(QStringLiteral("FATHARKAYONC"), 1)
        .integer(QStringLiteral("FATHARIPTALFLAG"), 0)
        .integer(QStringLiteral("FATHARKAYNAK"), 3)
        .integer(QStringLiteral("FATHARIADE"), 0)
        .param(QStringLiteral("FATHARCARKOD"), QStringLiteral("pCarKod"))
        .param(QStringLiteral("FATHARSIRANO"), QStringLiteral("pHarSira"))
        .param(QStringLiteral("FATHARKODTIP"), QStringLiteral("pKodTipi"))
        .param(QStringLiteral("FATHARSTKKOD"), QStringLiteral("pStkKod"))
        .param(QStringLiteral("FATHARSTKCINS"), QStringLiteral("pStkCins"))
        .param(QStringLiteral("FATHARSTKBRM"), QStringLiteral("pStkBirim"))
        .param(QStringLiteral("FATHARDEPOKOD"), QStringLiteral("pDepo"))
        .param(QStringLiteral("FATHARBARKOD"), QStringLiteral("pBarkod"))
        .text(QStringLiteral("FATHAROZDESKOD"))
        .text(QStringLiteral("FATHARBENZERKOD"))
        .param(QStringLiteral("FATHARMIKTAR"), QStringLiteral("pMiktar"))
        .integer(QStringLiteral("FATHARMIKTAR2"), 0)
        .integer(QStringLiteral("FATHARMIKTAR3"), 0)
        .integer(QStringLiteral("FATHARMIKTAR4"), 0)
        .integer(QStringLiteral("FATHARMIKTAR5"), 0)
        .text(QStringLiteral("FATHARFIYTIP"))
        .param(QStringLiteral("FATHARFIYAT"), QStringLiteral("pFiyat"))
        .param(QStringLiteral("FATHARTUTAR"), QStringLiteral("pTutar"))
        .text(QStringLiteral("FATHARDOVKOD"))
        .text(QStringLiteral("FATHARDOVTUR"))
        .integer(QStringLiteral("FATHARDOVTUTAR"), 0)
        .text(QStringLiteral("FATHAROZKOD"))
        .text(QStringLiteral("FATHARACIKLAMA"))
        .param(QStringLiteral("FATHARKDVYUZ"), QStringLiteral("pKdv"))
        .param(QStringLiteral("FATHARISKYUZ1"), QStringLiteral("pInd1"))
        .param(QStringLiteral("FATHARISKYUZ2"), QStringLiteral("pInd2"))
        .param(QStringLiteral("FATHARISKYUZ3"), QStringLiteral("pInd3"))
        .param(QStringLiteral("FATHARISKYUZ4"), QStringLiteral("pInd4"))
        .param(QStringLiteral("FATHARISKYUZ5"), QStringLiteral("pInd5"))
        .param(QStringLiteral("FATHARISKYTUT1"), QStringLiteral("pIndTut1"))
        .param(QStringLiteral("FATHARISKYTUT2"), QStringLiteral("pIndTut2"))
        .param(QStringLiteral("FATHARISKYTUT3"), QStringLiteral("pIndTut3"))
        .param(QStringLiteral("FATHARISKYTUT4"), QStringLiteral("pIndTut4"))
        .param(QStringLiteral("FATHARISKYTUT5"), QStringLiteral("pIndTut5"))
        .integer(QStringLiteral("FATHARISKGTUT1"), 0)
        .integer(QStringLiteral("FATHARISKGTUT2"), 0)
        .integer(QStringLiteral("FATHARISKGTUT3"), 0)
        .integer(QStringLiteral("FATHARISKGTUT4"), 0)
        .integer(QStringLiteral("FATHARISKGTUT5"), 0)
        .integer(QStringLiteral("FATHARDIGERIND"), 0)
        .param(QStringLiteral("FATHARTOPLAMIND"), QStringLiteral("pTopInd"))
        .param(QStringLiteral("FATHARKDVMATRAH"), QStringLiteral("pKdvMatrah"))
        .param(QStringLiteral("FATHARKDVTUTAR"), QStringLiteral("pKdvTut"))
        .param(QStringLiteral("FATHARTOPLAMTUT"), QStringLiteral("pTopTutar"))
        .date(QStringLiteral("FATHARVADETAR"), QStringLiteral("19000101"))
        .text(QStringLiteral("FATHARACIKLAMA1"))
        .text(QStringLiteral("FATHARACIKLAMA2"))
        .text(QStringLiteral("FATHARACIKLAMA3"))
        .text(QStringLiteral("FATHARPARTINO"))
        .text(QStringLiteral("FATHARMASMER"))
        .text(QStringLiteral("FATHARSERINO1"))
        .text(QStringLiteral("FATHARSERINO2"))
        .integer(QStringLiteral("FATHARRB1"), 0)
        .integer(QStringLiteral("FATHARRB2"), 0)
        .integer(QStringLiteral("FATHARRB3"), 0)
        .integer(QStringLiteral("FATHARRB4"), 0)
        .integer(QStringLiteral("FATHARRB5"), 0)
        .text(QStringLiteral("FATHARSATKOD"))
        .text(QStringLiteral("FATHARODEMEKOD"))
        .integer(QStringLiteral("FATHARTOPLAMMAS"), 0)
        .param(QStringLiteral("FATHARNETTUTAR"), QStringLiteral("pNetTutar"))
        .param(QStringLiteral("FATHARNETFIYAT"), QStringLiteral("pNetFiyat"))
        .param(QStringLiteral("FATHARMALIYET"), QStringLiteral("pMaliyet"))
        .param(QStringLiteral("FATHAROTVMATRAH"), QStringLiteral("pOtvMatrah"))
        .param(QStringLiteral("FATHAROTVORAN"), QStringLiteral("pOtvOran"))
        .integer(QStringLiteral("FATHAROTVFIYAT"), 0)
        .integer(QStringLiteral("FATHARTOPOTV"), 0)
        .param(QStringLiteral("FATHAROTVTUTAR"), QStringLiteral("pOtvTut"))
        .param(QStringLiteral("FATHARMUHKOD"), QStringLiteral("pMUHKOD"))
        .integer(QStringLiteral("FATHARMUHYANIND"), 0)
        .integer(QStringLiteral("FATHARMUHYANMAS"), 0)
        .integer(QStringLiteral("FATHARDOVFIYAT"), 0)
        .integer(QStringLiteral("FATHAREBTEN"), 0)
        .integer(QStringLiteral("FATHAREBTBOY"), 0)
        .integer(QStringLiteral("FATHAREBTYUK"), 0)
        .integer(QStringLiteral("FATHAREBTHCM"), 0)
        .integer(QStringLiteral("FATHAREBTAGR"), 0)
        .param(QStringLiteral("FATHAREKCHAR1"), QStringLiteral("pTEVKOD"))
        .text(QStringLiteral("FATHAREKCHAR2"))
        .integer(QStringLiteral("FATHAREKINT1"), 0)
        .integer(QStringLiteral("FATHAREKINT2"), 0)
        .integer(QStringLiteral("FATHAREKTUT1"), 0)
        .integer(QStringLiteral("FATHAREKTUT2"), 0)
        .integer(QStringLiteral("FATHAREKMIK1"), 0)
        .integer(QStringLiteral("FATHAREKMIK2"), 0)
        .integer(QStringLiteral("FATHAREKDOVTUT1"), 0)
        .integer(QStringLiteral("FATHAREKDOVTUT2"), 0)
        .param(QStringLiteral("FATHAREKORAN1"), QStringLiteral("pTEVORAN"))
        .integer(QStringLiteral("FATHAREKORAN2"), 0)
        .integer(QStringLiteral("FATHARDOVKUR"), 0)
        .integer(QStringLiteral("FATHAREFATFLAG"), 5)
        .text(QStringLiteral("FATHAROTVVERKOD"))
        .param(QStringLiteral("FATHAREKVERGI"), QStringLiteral("pEKVERGI"))
        .integer(QStringLiteral("FATHARDISTIP"), 0)
        .text(QStringLiteral("FATHARDISKOD"));
    // Built once through fatHarInsert.
    return insert;
}

InsertStatement buildStkHar()
{
    InsertStatement insert(QStringLiteral("STKHAR"), Style::Bracketed);
    // Binds the same line parameter names as FATHAR, though STKHARSIRANO and STKHARFIYTIP come
    // later in its column list. It has no tax-code, withholding or extra-tax parameters.
    insert.param(QStringLiteral("STKHARTAR"), QStringLiteral("pTar"))
        .param(QStringLiteral("STKHARREFNO"), QStringLiteral("pRefNo"))
        .integer(QStringLiteral("STKHARTIPI"), 3)
        .integer(QStringLiteral("STKHARGCFLAG"), 2)
        .integer(QStringLiteral("STKHARKAYONC"), 2)
        .integer(QStringLiteral("STKHARDEPO"), 0)
        .integer(QStringLiteral("STKHAROZELFIS"), 0)
        .integer(QStringLiteral("STKHARIADE"), 0)
        .integer(QStringLiteral("STKHARKAYNAK"), 3)
        .param(QStringLiteral("STKHARCARKOD"), QStringLiteral("pCarKod"))
        .integer(QStringLiteral("STKHARREFNO2"), 0)
        .param(QStringLiteral("STKHARANADEPO"), QStringLiteral("pDepo"))
        .text(QStringLiteral("STKHARKARDEPO"))
        .param(QStringLiteral("STKHARSTKKOD"), QStringLiteral("pStkKod"))
        .param(QStringLiteral("STKHARSTKCINS"), QStringLiteral("pStkCins"))
        .param(QStringLiteral("STKHARSTKBRM"), QStringLiteral("pStkBirim"))
        .param(QStringLiteral("STKHARBARKOD"), QStringLiteral("pBarkod"))
        .text(QStringLiteral("STKHAROZDESKOD"))
        .text(QStringLiteral("STKHARBENZERKOD"))
        .param(QStringLiteral("STKHARMIKTAR"), QStringLiteral("pMiktar"))
        .integer(QStringLiteral("STKHARMIKTAR2"), 0)
        .integer(QStringLiteral("STKHARMIKTAR3"), 0)
        .integer(QStringLiteral("STKHARMIKTAR4"), 0)
        .integer(QStringLiteral("STKHARMIKTAR5"), 0)
        .param(QStringLiteral("STKHARFIYAT"), QStringLiteral("pFiyat"))
        .param(QStringLiteral("STKHARTUTAR"), QStringLiteral("pTutar"))
        .text(QStringLiteral("STKHARDOVKOD"))
        .text(QStringLiteral("STKHARDOVTUR"))
        .integer(QStringLiteral("STKHARDOVTUTAR"), 0)
        .text(QStringLiteral("STKHAROZKOD"))
        .text(QStringLiteral("STKHARACIKLAMA"))
        .param(QStringLiteral("STKHARKDVYUZ"), QStringLiteral("pKdv"))
        .param(QStringLiteral("STKHARISKYUZ1"), QStringLiteral("pInd1"))
        .param(QStringLiteral("STKHARISKYUZ2"), QStringLiteral("pInd2"))
        .param(QStringLiteral("STKHARISKYUZ3"), QStringLiteral("pInd3"))
        .param(QStringLiteral("STKHARISKYUZ4"), QStringLiteral("pInd4"))
        .param(QStringLiteral("STKHARISKYUZ5"), QStringLiteral("pInd5"))
        .param(QStringLiteral("STKHARISKYTUT1"), QStringLiteral("pIndTut1"))
        .param(QStringLiteral("STKHARISKYTUT2"), QStringLiteral("pIndTut2"))
        .param(QStringLiteral("STKHARISKYTUT3"), QStringLiteral("pIndTut3"))
        .param(QStringLiteral("STKHARISKYTUT4"), QStringLiteral("pIndTut4"))
        .param(QStringLiteral("STKHARISKYTUT5"), QStringLiteral("pIndTut5"))
        .integer(QStringLiteral("STKHARISKGTUT1"), 0)
        .integer(QStringLiteral("STKHARISKGTUT2"), 0)
        .integer(QStringLiteral("STKHARISKGTUT3"), 0)
        .integer(QStringLiteral("STKHARISKGTUT4"), 0)
        .integer(QStringLiteral("STKHARISKGTUT5"), 0)
        .integer(QStringLiteral("STKHARDIGERIND"), 0)
        .param(QStringLiteral("STKHARTOPLAMIND"), QStringLiteral("pTopInd"))
        .param(QStringLiteral("STKHARKDVMATRAH"), QStringLiteral("pKdvMatrah"))
        .param(QStringLiteral("STKHARKDVTUTAR"), QStringLiteral("pKdvTut"))
        .param(QStringLiteral("STKHARTOPLAMTUT"), QStringLiteral("pTopTutar"))
        .date(QStringLiteral("STKHARVADETAR"), QStringLiteral("19000101"))
        .text(QStringLiteral("STKHARACIKLAMA1"))
        .text(QStringLiteral("STKHARACIKLAMA2"))
        .text(QStringLiteral("STKHARACIKLAMA3"))
        .text(QStringLiteral("STKHARPARTINO"))
        .text(QStringLiteral("STKHARMASMER"))
        .text(QStringLiteral("STKHARSERINO1"))
        .text(QStringLiteral("STKHARSERINO2"))
        .integer(QStringLiteral("STKHARRB1"), 0)
        .integer(QStringLiteral("STKHARRB2"), 0)
        .integer(QStringLiteral("STKHARRB3"), 0)
        .integer(QStringLiteral("STKHARRB4"), 0)
        .integer(QStringLiteral("STKHARRB5"), 0)
        .text(QStringLiteral("STKHARFIYTIP"))
        .param(QStringLiteral("STKHARSIRANO"), QStringLiteral("pHarSira"))
        .integer(QStringLiteral("STKHARTOPLAMMAS"), 0)
        .param(QStringLiteral("STKHARNETTUTAR"), QStringLiteral("pNetTutar"))
        .param(QStringLiteral("STKHARNETFIYAT"), QStringLiteral("pNetFiyat"))
        .param(QStringLiteral("STKHARMALIYET"), QStringLiteral("pMaliyet"))
        .param(QStringLiteral("STKHAROTVMATRAH"), QStringLiteral("pOtvMatrah"))
        .param(QStringLiteral("STKHAROTVORAN"), QStringLiteral("pOtvOran"))
        .integer(QStringLiteral("STKHAROTVFIYAT"), 0)
        .integer(QStringLiteral("STKHARTOPOTV"), 0)
        .param(QStringLiteral("STKHAROTVTUTAR"), QStringLiteral("pOtvTut"));
    // Built once through stkHarInsert.
    return insert;
}

} // namespace

QString maxStockSlipNumber()
{
    // UPDLOCK with HOLDLOCK keeps the rows read locked until the transaction ends, so another
    // transaction asking for the same hints waits. The alias HARREFDEGER lets nextNumber read one
    // column name for all three maxima.
    return QStringLiteral("SELECT MAX(STKFISREFNO) AS HARREFDEGER From STKFIS WITH (UPDLOCK, HOLDLOCK) ");
}

QString maxCustomerSlipNumber()
{
    // Same locking and alias as maxStockSlipNumber, over the customer slip numbers.
    return QStringLiteral("SELECT MAX(CARFISREFNO) AS HARREFDEGER From CARFIS WITH (UPDLOCK, HOLDLOCK) ");
}

QString maxInvoiceNumber()
{
    // Same locking and alias as maxStockSlipNumber, over the invoice numbers.
    return QStringLiteral("SELECT MAX(FATFISREFNO) AS HARREFDEGER From FATFIS WITH (UPDLOCK, HOLDLOCK) ");
}

// A read under update locks whose values are not used: the three counter rows are locked first, in
// one order, so that a second run and ETA's own program queue up behind each other instead of
// deadlocking over the slip tables.
QString lockCounters()
{
    // The keys '1', '2' and '3' are the same three rows that setStockSlipCounter,
    // setCustomerSlipCounter and advanceInvoiceCounter update.
    return QStringLiteral("SELECT HARREFMODUL,HARREFDEGER FROM HARREFNO WITH (UPDLOCK, HOLDLOCK) "
                          "WHERE HARREFMODUL IN ('1','2','3') ORDER BY HARREFMODUL");
}

QString advanceInvoiceCounter()
{
    // Adds one to the stored invoice counter on each execution, so a stored 41 becomes 42. The
    // other two counters are overwritten with a bound value instead.
    return QStringLiteral("UPDATE HARREFNO  SET HARREFDEGER=HARREFDEGER+1 Where HARREFMODUL='3'");
}

QString setStockSlipCounter()
{
    // Overwrites the stock slip counter with :pREFNO rather than adding to it, so the bound value
    // replaces whatever was stored.
    return QStringLiteral("UPDATE HARREFNO  SET HARREFDEGER=:pREFNO Where HARREFMODUL='1'");
}

QString setCustomerSlipCounter()
{
    // Overwrites the customer slip counter with :pREFNO, the same way as setStockSlipCounter.
    return QStringLiteral("UPDATE HARREFNO  SET HARREFDEGER=:pREFNO Where HARREFMODUL='2'");
}

QString customerByTaxNumber()
{
    // TOP 1 with ORDER BY CARKART.CARKOD makes several accounts sharing a tax number resolve to
    // the one with the lowest code, on every call. The address join takes only item 1 of the
    // account's addresses.
    return kCustomerLookup + QStringLiteral("CARVERHESNO=:pVDNO ORDER BY CARKART.CARKOD");
}

QString customerByIdentityNumber()
{
    // The condition is on a KIMLIKLER column, so an account with no identity row fails it and that
    // left join acts as an inner one. Ties resolve to the lowest CARKOD, as in the tax-number
    // lookup.
    return kCustomerLookup + QStringLiteral("KIMLIKLER.KIMMERNISNO=:pkmNO ORDER BY CARKART.CARKOD");
}

const InsertStatement& fatFisInsert()
{
    // Built on the first call and kept for the rest of the program. C++ initializes a
    // function-local static once even when several threads reach it first, so the returned
    // reference is always to the same statement.
    static const InsertStatement insert = buildFatFis();
    return insert;
}

const InsertStatement& stkFisInsert()
{
    // Same once-only build as fatFisInsert, for STKFIS.
    static const InsertStatement insert = buildStkFis();
    return insert;
}

const InsertStatement& carFisInsert()
{
    // Same once-only build, for CARFIS.
    static const InsertStatement insert = buildCarFis();
    return insert;
}

const InsertStatement& carHarInsert()
{
    // Same once-only build, for CARHAR.
    static const InsertStatement insert = buildCarHar();
    return insert;
}

const InsertStatement& fatHarInsert()
{
    // Same once-only build, for FATHAR.
    static const InsertStatement insert = buildFatHar();
    return insert;
}

const InsertStatement& stkHarInsert()
{
    // Same once-only build, for STKHAR.
    static const InsertStatement insert = buildStkHar();
    return insert;
}

QString addToCustomerTotals()
{
    // COALESCE turns a null total into 0 before the addition, and :pTutar goes into both columns.
    // For example, a null CARBORCTOP and a CARBAKIYE of 100 with pTutar 50 become 50 and 150.
    return QStringLiteral("UPDATE CARKART SET CARBORCTOP=COALESCE(CARBORCTOP,0)+:pTutar,"
                          "CARBAKIYE=COALESCE(CARBAKIYE,0)+:pTutar WHERE CARKOD=:pKod ");
}

QString bookedInvoice()
{
    // TOP 1 because any single match is enough. The date parameter is cast to DATETIME, so the
    // stored date must match including its time part.
    return QStringLiteral(
        "SELECT TOP 1 FATFISREFNO FROM FATFIS WHERE FATFISEVRAKNO1=:pEvrakNo AND FATFISCARKOD=:pCarKod "
        "AND FATFISTAR=CAST(:pTar AS DATETIME)");
}

QString vegaInvoiceState(const QString& firmPrefix, const QString& periodPrefix)
{
    // vegaPeriodTable builds the table name from the firm and period prefixes, so the text differs
    // per firm and period. The columns are the same ones TransferRun::readVegaStates reads.
    return QStringLiteral("SELECT ENTEGRE,TCKNO,TEVKIFATORAN FROM ") +
           source::sql::vegaPeriodTable(firmPrefix, periodPrefix, QStringLiteral("TBLSATFATBASLIK")) +
           QStringLiteral(" WHERE IND=:pRef");
}

// A VEGA code may have more than one mapping row: the first one entered decides, on every server. The
// code holds up to 200 characters.
QString mappingRow()
{
    // The mapping table is named in full in ETA_MASTERV8, so the lookup does not depend on the
    // connection's current database.
    return QStringLiteral("SELECT TOP (1) * FROM ETA_MASTERV8.dbo.KRV_VEGASTKGRUP WHERE B_KOD=") +
           db::sqltext::longTextParameter(QStringLiteral("pKod")) + QStringLiteral(" ORDER BY Id");
}

QString stockCardForLine()
{
    // The added VERKODU column gives a stock card row the same column as a service row from
    // serviceCardForLine, so both can be read alike.
    return QStringLiteral("SELECT TOP (1) *,'' AS VERKODU FROM STKKART WHERE STKKOD=:pKod ");
}

// Only a service whose additional-tax group has a definition with VERTANTIP 1 and VERTANSIRANO 1 is found;
// of several such definitions the first one entered gives the additional-tax code, on every server.
QString serviceCardForLine()
{
    // The service columns are aliased to STKKOD, STKCINSI and STKBIRIM, so a caller reads a
    // service row with the stock card's names. COLLATE DATABASE_DEFAULT makes the join compare
    // under the current database's collation, because the two columns come from different
    // databases.
    return QStringLiteral(
        "SELECT TOP 1 HIZKOD AS STKKOD,HIZADI AS STKCINSI,HIZBIRIM AS STKBIRIM,HIZMUHKOD,V.VERTANKOD as VERKODU  "
        "FROM HIZMET LEFT JOIN ETA_MASTERV8.dbo.VERGITAN V ON V.VERTANGRPKOD=HIZEKVERGIKOD COLLATE DATABASE_DEFAULT "
        "WHERE V.VERTANTIP=1 AND V.VERTANSIRANO=1 AND HIZKOD=:pKod ORDER BY V.VERTANID");
}

QString stockCardForMovement()
{
    // The stock card alone, without the VERKODU column that stockCardForLine adds.
    return QStringLiteral("SELECT TOP(1) * FROM STKKART WHERE STKKOD=:pKod ");
}

QString accountingGroups()
{
    // Uses the mapping module's text, so the transfer reads the accounting groups with the same
    // statement as the mapping code.
    return mapping::sql::accountingGroupRows();
}

} // namespace transfer::sql
