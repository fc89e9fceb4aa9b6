#include "Proses.h"

#include "EntriDialogs.h"
#include "ui/FittedLabel.h"
#include "ui/KeyCodes.h"
#include "ui/Salah.h"

#include <QKeyEvent>
#include <QPainter>

namespace entri {

namespace {

// An operator box acts on the release of Enter; every other key only edits it.
class OperatorBox : public QLineEdit {
public:
    OperatorBox(QWidget* parent, std::function<void(int)> keyUp) : QLineEdit(parent), m_keyUp(std::move(keyUp)) {}

protected:
    void keyReleaseEvent(QKeyEvent* event) override
    {
        if (event->isAutoRepeat()) {
            QLineEdit::keyReleaseEvent(event);
            return;
        }
        const int code = vbKeyCode(event);
        QLineEdit::keyReleaseEvent(event);
        m_keyUp(code);
    }

private:
    std::function<void(int)> m_keyUp;
};

} // namespace

ShapeBar::ShapeBar(QWidget* parent, const QRect& troughTwips) : QWidget(parent), m_troughWidth(troughTwips.width())
{
    setGeometry(toPixels(QRect(troughTwips.topLeft(), QSize(0, troughTwips.height()))));
    setCursor(Qt::WaitCursor);
}

void ShapeBar::setProgress(int i, int n)
{
    // Fractions of a twip, in single precision, as the bar has always grown: the pixels
    // round the same.
    m_width = static_cast<float>(static_cast<double>(i) / static_cast<double>(n) * m_troughWidth);
    const int px = twipsToPixels(m_width);
    if (px != this->width())
        resize(px, height());
}

void ShapeBar::paintEvent(QPaintEvent*)
{
    // Drawn in invert mode: whatever the skin shows beneath turns to its opposite.
    QPainter p(this);
    p.setCompositionMode(QPainter::RasterOp_NotDestination);
    p.fillRect(rect(), Qt::black);
}

Proses::Proses(QWidget* parent, Closing& closing)
    : SkinnedForm(parent, QStringLiteral("Proses"), skins::proses(), false),
      message([this](const std::string& m) { Salah::show(this, m); }),
      fatal([](const std::string& m) { fatalError(QStringLiteral("Entri"), m); }),
      m_closing(closing)
{
    const QFont bold = formFont(8.25, true);
    for (int i = 0; i < 2; ++i) {
        Result[i] = addFittedLabel(layout::proses::Result[i], bold);
        Result[i]->setTextFormat(Qt::PlainText);
        Box[i] = new OperatorBox(this, [this, i](int code) { BoxKeyUp(i, code); });
        Box[i]->setGeometry(toPixels(layout::proses::Box[i]));
        Box[i]->setFont(bold);
        Box[i]->setFrame(false);
        Box[i]->setCursor(Qt::ArrowCursor);
    }
    setTabOrder(Box[0], Box[1]);
    Box[1]->hide();
    Bar = new ShapeBar(this, layout::proses::BarTrough);
    Bar->hide();
    Box[0]->setFocus();
}

void Proses::BoxKeyUp(int index, int keyCode)
{
    if (keyCode != vk::Return)
        return;
    QLineEdit* box = Box[static_cast<std::size_t>(index)];
    OperatorCheck check;
    try {
        check = m_closing.confirmOperator(box->text().toStdString());
    } catch (const std::exception& e) {
        fatal(e.what());
        return;
    }
    if (!check.accepted) {
        message(check.message);
        return;
    }
    box->hide();
    box->setText(QString::fromStdString(check.callsign));
    Result[static_cast<std::size_t>(index)]->setText(QString::fromStdString(check.result));
    if (index == 0) {
        Box[1]->show();
        // The second callsign is typed next, so the caret goes there.
        Box[1]->setFocus();
        return;
    }
    closeRollCall();
}

void Proses::closeRollCall()
{
    int shownPx = -1;
    auto progress = [this, &shownPx](int i, int n) {
        Bar->setProgress(i, n);
        Bar->show();
        // The closing lets no events run; repaint the bar itself whenever it has grown.
        if (Bar->width() != shownPx) {
            shownPx = Bar->width();
            Bar->repaint();
        }
        if (afterContact)
            afterContact(i, n);
    };
    try {
        m_closing.close(Box[0]->text().toStdString(), Box[1]->text().toStdString(), progress);
    } catch (const std::exception& e) {
        fatal(e.what());
        return;
    }
    // Only where ending the program returned (a test) is there anything left to do.
    unload();
}

} // namespace entri
