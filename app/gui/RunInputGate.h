#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

namespace app::gui {

// While a run goes on, the events of the run are processed but the operator's input reaches only
// the commands that may act during it (the stop command) and the dialogs it opens (the question on
// closing): a click in a grid or another window could change what the run walks or read and write
// over its connections in the middle of a batch. Closing a window is no input here; the window asks.
class RunInputGate : public QObject
{
public:
    explicit RunInputGate(QList<QWidget*> open);
    ~RunInputGate() override;
    RunInputGate(const RunInputGate&) = delete;
    RunInputGate& operator=(const RunInputGate&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool letThrough(const QWidget* widget) const;

    QList<QPointer<QWidget>> m_open;
};

} // namespace app::gui
