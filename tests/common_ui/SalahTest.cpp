// The message box shows every message whole, however long its words.

#include "ui/FittedLabel.h"
#include "ui/Salah.h"

#include <QtTest>

namespace {

// The path is made long enough that the report-file message cannot fit in the box as given, so the
// label has to shorten it.
const QString kLongPath = QStringLiteral("/home/operator/Dokumen/Arsip Roll Call/") +
                          QStringLiteral("paguyuban-radio-amatir-nusantara/net-mingguan-2001/") +
                          QStringLiteral("laporan-bulan-november/cetakan-A4/TEMP.PRN");

// How high and wide the label's text comes out, wrapped as the label wraps it.
QRect drawn(const QLabel* l)
{
    // Wraps the label's text at word boundaries within the label's present size; a result no
    // larger than the label means the whole text shows.
    return QFontMetrics(l->font()).boundingRect(QRect(QPoint(0, 0), l->size()),
                                                 Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, l->text());
}

} // namespace

class SalahTest : public QObject {
    Q_OBJECT
private slots:
    void everyMessageShowsWhole_data();
    void everyMessageShowsWhole();
};

void SalahTest::everyMessageShowsWhole_data()
{
    // asGiven means the label shows the message unchanged after two leading newlines; layoutSize
    // means the font stays at 8.25 pt rather than being made smaller.
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("asGiven");
    QTest::addColumn<bool>("layoutSize");
    QTest::newRow("short") << QStringLiteral("Data yang akan Anda simpan sudah tercatat dalam Log QSO, urutan ke 3")
                           << true << true;
    QTest::newRow("log sheet") << QStringLiteral("Data Log Sheet yang Anda tampilkan tidak tersedia, karena callsign "
                                                 "tersebut tidak mengikuti kegiatan Roll Call.")
                               << true << true;
    QTest::newRow("report file, 130-character path")
        << QStringLiteral("Laporan tidak dapat ditulis ke berkas \"%1\": Permission denied.").arg(kLongPath) << false
        << true;
    // The port message keeps its words but cannot keep 8.25 pt, while the report message keeps the
    // size and gives up the middle of its path.
    QTest::newRow("port failure, two paragraphs")
        << QStringLiteral("Port pemancar 888 (/dev/port) tidak dapat dibuka: Operation not permitted. Jalankan "
                          "program dengan hak akses ke /dev/port, atau periksa nomor PTT di tabel Konfigurasi.\n"
                          "Roll call berjalan terus tanpa PTT.")
        << true << false;
    QTest::newRow("lp's own words") << QStringLiteral("Laporan tidak dapat dicetak:\nlp: Error - No default destination.")
                                    << true << true;
}

void SalahTest::everyMessageShowsWhole()
{
    QFETCH(QString, message);
    QFETCH(bool, asGiven);
    QFETCH(bool, layoutSize);
    Salah box(nullptr);
    box.setMessage(message.toStdString());
    const QLabel* pesan = box.Pesan;

    // However far the font is reduced, it stays at or above FittedLabel::MinimumPt, and the
    // wrapped text must still fit in both height and width.
    QVERIFY(pesan->font().pointSizeF() >= FittedLabel::MinimumPt);
    QCOMPARE(pesan->font().pointSizeF() == 8.25, layoutSize);
    const QRect r = drawn(pesan);
    QVERIFY2(r.height() <= pesan->height(), qPrintable(QString::number(r.height())));
    QVERIFY2(r.width() <= pesan->width(), qPrintable(QString::number(r.width())));
    // Every message is shown below two blank lines.
    QVERIFY(pesan->text().startsWith(QStringLiteral("\n\n")));
    if (asGiven) {
        QCOMPARE(pesan->text(), QStringLiteral("\n\n") + message);
    } else {
        // The path keeps its beginning and its file name; its middle gives way.
        QVERIFY(pesan->text().contains(QStringLiteral("\"/home/operator/")));
        QVERIFY(pesan->text().contains(QStringLiteral("...")));
        QVERIFY(pesan->text().endsWith(QStringLiteral("TEMP.PRN\": Permission denied.")));
    }
}

QTEST_MAIN(SalahTest)
#include "SalahTest.moc"
