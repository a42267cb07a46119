#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

namespace report {

// What an expression asks of the report while it is laid out.
class ExpressionContext
{
public:
    virtual ~ExpressionContext() = default;
    // The field of the dataset's row in use; throws ReportError for an unknown dataset or field.
    virtual QVariant field(const QString& dataset, const QString& field) const = 0;
    // The sum of a field over the rows of the data band in scope.
    virtual double sum(const QString& dataset, const QString& field) const = 0;
    virtual int rowNumber() const = 0;
    virtual QDateTime printTime() const = 0;
    virtual QString title() const = 0;
};

// The text of a report object: literal text with bracketed parts.
//   [Veri.ALAN]           a field of a dataset's row      [Toplam(Veri.ALAN)]  a sum
//   [Sayfa] [SayfaSayısı] page number and page count      [Tarih]              the print date
//   [SatırNo]             the row number in its band      [Başlık]             the report title
// Each part may end in |format (see FieldFormat): [frFatura1.FATFISTAR|tarih].
class Expression
{
public:
    // Stand-ins for the page number and count, filled in once every page is laid out.
    static constexpr QChar kPageMarker = QChar(0xE000);
    static constexpr QChar kPageCountMarker = QChar(0xE001);

    // Throws ReportError naming a bracketed part it does not understand.
    static Expression parse(const QString& text);

    QString evaluate(const ExpressionContext& context) const;
    bool isConstant() const;
    bool usesPageMarkers() const;
    // The datasets the expression reads fields of.
    QStringList datasets() const;

private:
    enum class Kind
    {
        Literal,
        Field,
        Sum,
        Page,
        PageCount,
        Date,
        RowNumber,
        Title,
    };
    struct Part
    {
        Kind kind = Kind::Literal;
        QString text;
        QString dataset;
        QString field;
        QString format;
    };
    static Part parsePart(const QString& inner);

    QList<Part> m_parts;
};

} // namespace report
