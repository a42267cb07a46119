#include "app/gui/ClockPane.h"

#include <QLocale>
#include <QRegularExpression>

namespace app::gui {

ClockPane::ClockPane(QWidget* parent) : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
    refresh();
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &ClockPane::refresh);
    m_timer.start();
}

QString ClockPane::text(const QDateTime& now)
{
    const QLocale locale;
    // Qt's long time format adds the time zone, which a desk clock does not show.
    static const QRegularExpression zone(QStringLiteral("\\s*t+"));
    const QString timeFormat = locale.timeFormat(QLocale::LongFormat).remove(zone).trimmed();
    return locale.toString(now.date(), QLocale::LongFormat) + QLatin1Char(' ') +
           locale.toString(now.time(), timeFormat);
}

void ClockPane::refresh()
{
    setText(text(QDateTime::currentDateTime()));
}

} // namespace app::gui
