#pragma once

#include <QWidget>

namespace app::gui {

// The picture strip at the left edge of the login window: the program's mark and name on a
// gradient, drawn rather than loaded, so that it stays sharp at every scale.
class PictureStrip : public QWidget
{
    Q_OBJECT

public:
    explicit PictureStrip(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace app::gui
