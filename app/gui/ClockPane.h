#pragma once

#include <QDateTime>
#include <QLabel>
#include <QTimer>

namespace app::gui {

// A status-bar pane with today's date in the long date format and the time in the long time
// format, kept current by itself.
class ClockPane : public QLabel
{
    Q_OBJECT

public:
    explicit ClockPane(QWidget* parent = nullptr);

    static QString text(const QDateTime& now);

private:
    void refresh();

    QTimer m_timer;
};

} // namespace app::gui
