/*
 * Parses template text into literal and bracketed parts and evaluates them against an
 * ExpressionContext. parse splits the text at each '[' and the next ']'; parsePart classifies the
 * inner text as a sum, a dataset field or a built-in name and validates any "|format", throwing
 * ReportError on anything unknown. evaluate concatenates the parts, putting kPageMarker and
 * kPageCountMarker in place of page numbers.
 */
#include "report/Expression.h"

#include "report/FieldFormat.h"
#include "report/ReportError.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace report {

namespace {

[[noreturn]] void unknown(const QString& inner, const QString& why = {})
{
    // The message shows the inner text in brackets, with the reason in parentheses when one is
    // given.
    throw ReportError(
        u"Şablonda anlaşılamayan alan: [%1]%2"_s.arg(inner, why.isEmpty() ? QString() : u" (" + why + u')'));
}

} // namespace

Expression::Part Expression::parsePart(const QString& inner)
{
    Part part;
    QString body = inner.trimmed();
    // The first bar splits off the format: "Fatura.Tutar | para" gives body "Fatura.Tutar" and
    // format "para"; an unknown format throws before the body is looked at.
    const qsizetype bar = body.indexOf(u'|');
    if (bar >= 0) {
        part.format = body.mid(bar + 1).trimmed();
        body = body.left(bar).trimmed();
        if (!FieldFormat::isKnown(part.format))
            unknown(inner, u"bilinmeyen biçim '%1'"_s.arg(part.format));
    }
    // "Toplam(Fatura.Tutar)" gives dataset Fatura and field Tutar; names cannot hold parentheses,
    // dots or spaces, so "A.B.C" matches neither pattern and throws.
    static const QRegularExpression sumPattern(u"^Toplam\\s*\\(\\s*([^().\\s]+)\\.([^().\\s]+)\\s*\\)$"_s);
    static const QRegularExpression fieldPattern(u"^([^().\\s]+)\\.([^().\\s]+)$"_s);
    if (const auto match = sumPattern.match(body); match.hasMatch()) {
        part.kind = Kind::Sum;
        part.dataset = match.captured(1);
        part.field = match.captured(2);
    } else if (const auto field = fieldPattern.match(body); field.hasMatch()) {
        part.kind = Kind::Field;
        part.dataset = field.captured(1);
        part.field = field.captured(2);
    } else if (body == u"Sayfa"_s) {
        part.kind = Kind::Page;
    } else if (body == u"SayfaSayısı"_s) {
        part.kind = Kind::PageCount;
    } else if (body == u"Tarih"_s) {
        part.kind = Kind::Date;
    } else if (body == u"SatırNo"_s) {
        part.kind = Kind::RowNumber;
    } else if (body == u"Başlık"_s) {
        part.kind = Kind::Title;
    } else {
        unknown(inner);
    }
    return part;
}

Expression Expression::parse(const QString& text)
{
    Expression expression;
    qsizetype at = 0;
    while (at < text.size()) {
        const qsizetype open = text.indexOf(u'[', at);
        // ']' is looked for only after '[': a '[' with no later ']' leaves the rest literal, and
        // "[a[b]" passes "a[b" to parsePart, which throws.
        const qsizetype close = open < 0 ? -1 : text.indexOf(u']', open);
        if (open < 0 || close < 0) {
            // "No: [Fatura.No] / [Sayfa]" gives Literal "No: ", Field, Literal " / " and Page.
            expression.m_parts.append({Kind::Literal, text.mid(at), {}, {}, {}});
            break;
        }
        if (open > at)
            expression.m_parts.append({Kind::Literal, text.mid(at, open - at), {}, {}, {}});
        expression.m_parts.append(parsePart(text.mid(open + 1, close - open - 1)));
        // An empty pair "[]" reaches parsePart as "" and throws.
        at = close + 1;
    }
    return expression;
}

QString Expression::evaluate(const ExpressionContext& context) const
{
    QString result;
    for (const Part& part : m_parts) {
        switch (part.kind) {
        case Kind::Literal:
            result += part.text;
            break;
        case Kind::Field:
            result += FieldFormat::apply(context.field(part.dataset, part.field), part.format);
            break;
        case Kind::Sum:
            result += FieldFormat::apply(context.sum(part.dataset, part.field), part.format);
            break;
        case Kind::Page:
            result += kPageMarker;
            break;
        case Kind::PageCount:
            result += kPageCountMarker;
            break;
        case Kind::Date:
            // A date without a format is shown with the "tarih" format.
            result += FieldFormat::apply(context.printTime(), part.format.isEmpty() ? u"tarih"_s : part.format);
            break;
        case Kind::RowNumber:
            result += QString::number(context.rowNumber());
            break;
        case Kind::Title:
            result += context.title();
            break;
        }
    }
    return result;
}

bool Expression::isConstant() const
{
    // An expression without parts counts as constant.
    return std::all_of(m_parts.begin(), m_parts.end(), [](const Part& p) { return p.kind == Kind::Literal; });
}

bool Expression::usesPageMarkers() const
{
    return std::any_of(m_parts.begin(), m_parts.end(),
                       [](const Part& p) { return p.kind == Kind::Page || p.kind == Kind::PageCount; });
}

// Datasets in order of first use, each once; built-in parts have no dataset and are skipped.
QStringList Expression::datasets() const
{
    QStringList names;
    for (const Part& part : m_parts) {
        if (!part.dataset.isEmpty() && !names.contains(part.dataset))
            names.append(part.dataset);
    }
    return names;
}

} // namespace report
