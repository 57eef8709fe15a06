/*
 * Presses the picture buttons of the catalogue page and compares what is left behind: the files
 * under menu_img, the requests the test service received, the pictures it stored, the message
 * boxes and the enabled state of the buttons. CMD9 takes a chosen file through conversion and
 * upload, CMD10 sends the kept file again, CMD12 deletes, and CMD11 fetches the service's pictures
 * on a worker. A test arms the file name, fault or box answer first and presses afterwards,
 * because the press consumes them. Requests and boxes pile up within a test, so they are cleared
 * before a step that counts them.
 */
#include "catalogue_fixture.h"
#include "foundation/service/http_transport.h"
#include "foundation/service/writes.h"

#include "foundation/settings/app_state.h"
#include "foundation/tables/menu_table.h"
#include "foundation/ui/file_dialog_gui.h"
#include "shop_service/menu.h"
#include "shop_service/menu_pictures.h"
#include "testsupport/windows/user_view.h"
#include "testsupport/windows/widget_lookup.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <set>
#include <string>

using namespace tn;
using namespace tn::catalogue;
using tn::test::namedChild;

namespace {

// These paths serve twice, to arm a fault and to pick out the requests received, so a fault and
// the count checked after it concern the same endpoint.
const std::string kUpload = "/menuimag/index.php";
const std::string kDelete = "/menuimag/deletefile.php";
const std::string kMenuCheck = "/menuexistCheck.php";
const std::string kLogoCheck = "/logoexistCheck.php";

// Encodes a one-colour picture in memory: the buffer writes straight into the returned array.
// Tests call it again with the same arguments and compare the result byte for byte with a stored
// file.
QByteArray pngBytes(int width, int height, QColor colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Base of the picture tests: an open page, an existing picture folder and an empty request list.
// Tests name files relative to the folder that path() resolves.
class PictureTest : public tn::test::CatalogueTest
{
protected:
    // The order matters: the base sets up what path() and service() need, the picture folder
    // exists before the page opens, and the requests are cleared last so that whatever opening the
    // page sent is not counted.
    void SetUp() override
    {
        CatalogueTest::SetUp();
        QDir().mkpath(path(QStringLiteral("menu_img")));
        openPage();
        service().clearRequests();
    }

    // A missing or unreadable file gives an empty array, not a failure. Two missing files would
    // therefore compare equal, so check that one side is not empty before comparing two files.
    QByteArray fileBytes(const QString& name) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Item 17 in the form, without a picture.
    void chooseItem17()
    {
        // The tiles count from 0 and the items from 1, so sspMenu16 shows item 17.
        tn::test::press(namedChild<QPushButton>(*m_page, QStringLiteral("sspMenu16")));
        // An ASSERT here ends only this helper; the calling test runs on and fails at its own
        // checks.
        ASSERT_EQ(namedChild<QLabel>(*m_page, QStringLiteral("AN"))->text(), QStringLiteral("17"));
        ASSERT_TRUE(namedChild<QPushButton>(*m_page, QStringLiteral("CMD9"))->isEnabled());
    }

    // A square JPEG: left half red, right half blue.
    QString squareJpeg()
    {
        // The whole picture is blue first, then columns 0 to 499 turn red, which puts the colour
        // edge exactly at half the width.
        QImage image(1000, 1000, QImage::Format_RGB32);
        image.fill(Qt::blue);
        for (int y = 0; y < 1000; ++y)
            for (int x = 0; x < 500; ++x)
                image.setPixelColor(x, y, Qt::red);
        const QString file = path(QStringLiteral("chosen.jpg"));
        // EXPECT rather than ASSERT, since ASSERT needs a function that returns void. JPEG is
        // lossy even at quality 95, so tests compare the colours with a threshold, not exactly.
        EXPECT_TRUE(image.save(file, "JPEG", 95));
        return file;
    }
};

} // namespace

TEST_F(PictureTest, AChosenJpegIsStoredStretchedUploadedAndKept)
{
    chooseItem17();
    // The name is set before the press because the press itself asks for the file; set later, it
    // would miss this choice.
    FileDialog::setNextFileNameForTest(squareJpeg());
    tn::test::press(namedChild<QPushButton>(*m_page, QStringLiteral("CMD9")));

    const QByteArray small = fileBytes(QStringLiteral("menu_img/17_s.png"));
    // Stops here when the file is missing, as an empty array would match a missing 17.png two
    // lines further on.
    ASSERT_FALSE(small.isEmpty());
    // The chosen file was a JPEG, so the PNG signature shows it was encoded anew and not merely
    // copied under another name.
    EXPECT_TRUE(small.startsWith("\x89PNG"));
    EXPECT_EQ(fileBytes(QStringLiteral("menu_img/17.png")), small);
    const QImage stored = QImage::fromData(small);
    // 1000 x 1000 becomes 400 x 267: both sides are set to the target size and the proportions are
    // not kept.
    EXPECT_EQ(stored.size(), QSize(400, 267));
    // The square came out wider: the halves still meet in the middle.
    EXPECT_GT(QColor(stored.pixel(190, 130)).red(), 200);
    // The middle of 400 columns is 200, so columns 190 and 210 lie ten pixels to either side,
    // clear of the blur that scaling and JPEG leave at the edge.
    EXPECT_GT(QColor(stored.pixel(210, 130)).blue(), 200);

    const auto uploads = requestsTo(kUpload);
    ASSERT_EQ(uploads.size(), 1u);
    ASSERT_EQ(uploads[0].files.size(), 1u);
    EXPECT_EQ(uploads[0].files[0].name, QStringLiteral("file"));
    EXPECT_EQ(uploads[0].files[0].fileName, QStringLiteral("17.png"));
    EXPECT_EQ(uploads[0].files[0].contentType, "image/png");
    // The uploaded bytes must equal the file on disk, so what the service holds and what the shop
    // keeps are the same picture.
    EXPECT_EQ(QByteArray::fromStdString(uploads[0].files[0].content), small);
    EXPECT_EQ(uploads[0].field(QStringLiteral("ID")), session().login().LoginID);
    EXPECT_EQ(uploads[0].field(QStringLiteral("PassWord")), session().login().LoginPW);
    EXPECT_TRUE(uploads[0].contentType.rfind("multipart/form-data; boundary=", 0) == 0);
    // The password travels in a form field, yet it must not turn up in the transport log.
    EXPECT_FALSE(readLog(QStringLiteral("_WinHttp_3")).contains(session().login().LoginPW));
    // The service's state is read inside withLock, which hands it over only for the length of the
    // callback.
    service().withLock([&](shop::ShopService& s) {
        EXPECT_EQ(QByteArray::fromStdString(s.state<shop::MenuPictures>().items["17.png"]), small);
    });

    // With a picture in place, choosing and sending close and deleting opens, so replacing a
    // picture goes through a delete first.
    EXPECT_FALSE(namedChild<QPushButton>(*m_page, QStringLiteral("CMD9"))->isEnabled());
    EXPECT_FALSE(namedChild<QPushButton>(*m_page, QStringLiteral("CMD10"))->isEnabled());
    EXPECT_TRUE(namedChild<QPushButton>(*m_page, QStringLiteral("CMD12"))->isEnabled());
    EXPECT_FALSE(namedChild<QLabel>(*m_page, QStringLiteral("img이미지"))->pixmap().isNull());
    EXPECT_EQ(m_boxes.texts(), QStringList{QStringLiteral("이미지 1개를 올렸습니다.")});
}

TEST_F(PictureTest, ACancelledOrUnreadableChoiceWritesAndSendsNothing)
{
    chooseItem17();
    // An empty name plays the cancelled dialog: no box appears, and choosing stays possible.
    FileDialog::setNextFileNameForTest(QString());
    tn::test::press(namedChild<QPushButton>(*m_page, QStringLiteral("CMD9")));
    EXPECT_TRUE(m_boxes.shown().isEmpty());
    EXPECT_TRUE(namedChild<QPushButton>(*m_page, QStringLiteral("CMD9"))->isEnabled());

    // This file exists and can be opened but does not decode as an image, which separates a failed
    // decode from a missing file.
    writeFile(QStringLiteral("broken.jpg"), "no picture at all");
    FileDialog::setNextFileNameForTest(path(QStringLiteral("broken.jpg")));
    tn::test::press(namedChild<QPushButton>(*m_page, QStringLiteral("CMD9")));
    // The boxes were not cleared since the cancelled choice, so a single text also shows that
    // cancelling added none.
    EXPECT_EQ(m_boxes.texts(), QStringList{QStringLiteral("이미지를 불러올 수 없습니다!")});
    EXPECT_TRUE(namedChild<QPushButton>(*m_page, QStringLiteral("CMD9"))->isEnabled());

    // Neither the cancelled nor the unreadable choice may leave half of the pair behind, so both
    // names are looked for.
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("menu_img/17_s.png"))));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("menu_img/17.png"))));
    EXPECT_TRUE(service().requests().empty());

    // A number that is no number names no file.
    session().메뉴목록[0][MenuCol::Num] = QStringLiteral("../7");
    // Row 0 now carries the number \"../7\", and the form is emptied and filled again from it.
    // Used in a file name, that number would lead out of the picture folder: menu_img/../7.png is
    // 7.png one level up.
    m_page->ClearTEXT();
    m_page->LoadTEXT(QStringLiteral("../7"));
    ASSERT_EQ(namedChild<QLabel>(*m_page, QStringLiteral("AN"))->text(), QStringLiteral("../7"));
    FileDialog::setNextFileNameForTest(squareJpeg());
    // Enabled by hand so that the press reaches the page's own check of the number, whatever state
    // loading left the button in.
    namedChild<QPushButton>(*m_page, QStringLiteral("CMD9"))->setEnabled(true);
    tn::test::press(namedChild<QPushButton>(*m_page, QStringLiteral("CMD9")));
    EXPECT_TRUE(readLog().contains(QStringLiteral("refused item number \"../7\"")));
    EXPECT_TRUE(service().requests().empty());
    // Listing the folder catches a file under any name, where asking for 17.png would miss one
    // named after the refused number.
    EXPECT_EQ(QDir(path(QStringLiteral("menu_img"))).entryList(QDir::Files), QStringList());
}

TEST_F(PictureTest, ARefusedUploadKeepsTheFilesAndAnotherTryOpen)
{
    chooseItem17();
    // One pass for each write fault, all on item 17. Fault, boxes and requests are set afresh each
    // time, so the counts below belong to one press.
    for (const tn::test::WriteFault& fault : tn::test::kWriteFaults) {
        SCOPED_TRACE(fault.name);
        setWriteFault(kUpload, fault);
        m_boxes.clear();
        service().clearRequests();
        FileDialog::setNextFileNameForTest(squareJpeg());
        // The pass before has left files for item 17, so the button is opened by hand rather than
        // relying on its state.
        namedChild<QPushButton>(*m_page, QStringLiteral("CMD9"))->setEnabled(true);
        tn::test::press(namedChild<QPushButton>(*m_page, QStringLiteral("CMD9")));
        // An upload that may have reached the service says so; another try stays open all the same.
        EXPECT_EQ(m_boxes.texts(), QStringList{fault.unknown ? writeUnknownMessage()
                                                             : QStringLiteral("이미지를 올리지 못했습니다. 잠시 후 다시 시도해주세요.")});
        EXPECT_EQ(requestsTo(kUpload).size(), 1u);  // never sent twice
        // The local pair survives a failed upload, because button 10 sends from it without asking
        // for a file again.
        EXPECT_TRUE(QFile::exists(path(QStringLiteral("menu_img/17_s.png"))));
        EXPECT_TRUE(QFile::exists(path(QStringLiteral("menu_img/17.png"))));
        EXPECT_TRUE(namedChild<QPushButton>(*m_page, QStringLiteral("CMD10"))->isEnabled());
        // None of these faults lets the service store the picture, not even those whose outcome
        // the page has to call unknown.
        service().withLock([](shop::ShopService& s) { EXPECT_EQ(s.state<shop::MenuPictures>().items.count("17.png"), 0u); });
    }
    // Button 10 tries again, now with success, and says so.
    service().clearFaults();
    m_boxes.clear();
    // No file name is armed here: the picture sent is the one the failed passes left in menu_img.
    tn::test::press(namedChild<QPushButton>(*m_page, QStringLiteral("CMD10")));
    EXPECT_EQ(m_boxes.texts(), QStringList{QStringLiteral("이미지 1개를 올렸습니다.")});
    EXPECT_FALSE(namedChild<QPushButton>(*m_page, QStringLiteral("CMD10"))->isEnabled());

    // Without the "_s.png" file there is nothing to send, and the owner is told so.
    tn::test::press(namedChild<QPushButton>(*m_page, QStringLiteral("sspMenu17")));
    ASSERT_EQ(namedChild<QLabel>(*m_page, QStringLiteral("AN"))->text(), QStringLiteral("18"));
    // Item 18 never had a picture chosen, so the page must notice the missing file before it sends
    // a request. The button stays enabled afterwards, unlike after a successful upload.
    service().clearRequests();
    m_boxes.clear();
    tn::test::press(namedChild<QPushButton>(*m_page, QStringLiteral("CMD10")));
    EXPECT_TRUE(service().requests().empty());
    EXPECT_EQ(m_boxes.texts(), QStringList{QStringLiteral("올릴 이미지가 없습니다.")});
    EXPECT_TRUE(namedChild<QPushButton>(*m_page, QStringLiteral("CMD10"))->isEnabled());
}

TEST_F(PictureTest, DeleteAsksRemovesBothFilesAndKeepsThemWhenTheServiceFails)
{
    chooseItem17();
    FileDialog::setNextFileNameForTest(squareJpeg());
    tn::test::press(namedChild<QPushButton>(*m_page, QStringLiteral("CMD9")));
    ASSERT_TRUE(namedChild<QPushButton>(*m_page, QStringLiteral("CMD12"))->isEnabled());

    // The answer is queued before the press, since the question comes up and is answered while the
    // press is being handled.
    m_boxes.answerNext(MsgAnswer::No);
    service().clearRequests();
    tn::test::press(namedChild<QPushButton>(*m_page, QStringLiteral("CMD12")));
    // A No must stop the delete before anything goes out, and leave the local file and the button
    // as they were.
    EXPECT_TRUE(service().requests().empty());
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("menu_img/17.png"))));
    EXPECT_TRUE(namedChild<QPushButton>(*m_page, QStringLiteral("CMD12"))->isEnabled());

    // No answer is queued in this loop, yet each pass expects one request, so the delete relies on
    // the script's default answer being consent.
    for (const tn::test::WriteFault& fault : tn::test::kWriteFaults) {
        SCOPED_TRACE(fault.name);
        setWriteFault(kDelete, fault);
        service().clearRequests();
        m_boxes.clear();
        tn::test::press(namedChild<QPushButton>(*m_page, QStringLiteral("CMD12")));
        EXPECT_EQ(requestsTo(kDelete).size(), 1u);
        // Two boxes in this order: the question, then the outcome. The outer parentheses are
        // needed because the preprocessor would split the macro's arguments at the commas inside
        // the braces.
        EXPECT_EQ(m_boxes.texts(), (QStringList{QStringLiteral("이미지를 삭제하시겠습니까?"),
                                                fault.unknown ? writeUnknownMessage()
                                                              : QStringLiteral("이미지를 삭제하지 못했습니다. 잠시 후 다시 시도해주세요.")}));
        // The local files go only after the service has confirmed. Removing them first would leave
        // the shop without a picture that the service still has.
        EXPECT_TRUE(QFile::exists(path(QStringLiteral("menu_img/17_s.png"))));
        EXPECT_TRUE(QFile::exists(path(QStringLiteral("menu_img/17.png"))));
        EXPECT_FALSE(namedChild<QLabel>(*m_page, QStringLiteral("img이미지"))->pixmap().isNull());
        // The buttons stay as they are for an item that has a picture, so the next pass can press
        // delete again without help.
        EXPECT_FALSE(namedChild<QPushButton>(*m_page, QStringLiteral("CMD9"))->isEnabled());
        EXPECT_FALSE(namedChild<QPushButton>(*m_page, QStringLiteral("CMD10"))->isEnabled());
        EXPECT_TRUE(namedChild<QPushButton>(*m_page, QStringLiteral("CMD12"))->isEnabled());
        service().withLock([](shop::ShopService& s) { EXPECT_EQ(s.state<shop::MenuPictures>().items.count("17.png"), 1u); });
        // Only one fault of the list saves a grab, so the passes do not overwrite one another's
        // picture.
        if (std::string(fault.name) == "serverFatalError")
            tn::test::saveGrab(*m_page, QStringLiteral("frm메뉴설정-picture-delete-failed"));
    }

    service().clearFaults();
    service().clearRequests();
    tn::test::press(namedChild<QPushButton>(*m_page, QStringLiteral("CMD12")));
    const auto deletes = requestsTo(kDelete);
    ASSERT_EQ(deletes.size(), 1u);
    // Exactly these three fields go out, with the item's plain number in nums and not its file
    // name.
    EXPECT_EQ(deletes[0].keys(), (QStringList{"ID", "PassWord", "nums"}));
    EXPECT_EQ(deletes[0].field(QStringLiteral("nums")), QStringLiteral("17"));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("menu_img/17_s.png"))));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("menu_img/17.png"))));
    service().withLock([](shop::ShopService& s) { EXPECT_EQ(s.state<shop::MenuPictures>().items.count("17.png"), 0u); });
    // The buttons are back to where an item without a picture starts: choosing and sending open,
    // deleting closed.
    EXPECT_TRUE(namedChild<QPushButton>(*m_page, QStringLiteral("CMD9"))->isEnabled());
    EXPECT_TRUE(namedChild<QPushButton>(*m_page, QStringLiteral("CMD10"))->isEnabled());
    EXPECT_FALSE(namedChild<QPushButton>(*m_page, QStringLiteral("CMD12"))->isEnabled());
    EXPECT_EQ(namedChild<QLineEdit>(*m_page, QStringLiteral("txt이미지"))->text(), QString());
}

// An upload or a delete the service did while its answer was lost (a 500 page, a gateway's 504,
// a connection dropped or stalled past the time-out after the work): the page says it could not
// learn the outcome, sends nothing again, and keeps the way open to send it once more, which only
// does the same work again.
TEST_F(PictureTest, AnUploadOrADeleteWhoseAnswerWasLostSaysItIsUnknown)
{
    // The item is chosen once; the passes then upload and delete its picture in turn, so each
    // upload starts with nothing stored at the service.
    chooseItem17();
    for (const shop::Fault fault : {shop::Fault::Status500WithAnswer, shop::Fault::GatewayTimeout,
                                    shop::Fault::DropAfterWork, shop::Fault::StallAfterWork}) {
        SCOPED_TRACE(int(fault));
        // Only the stalled answer has to run into the time-out, so it alone gets the short limit
        // of 500 ms. The other faults end by themselves, and nullopt takes the override away for
        // them.
        setTimeoutOverrideForTest(fault == shop::Fault::StallAfterWork ? std::optional<int>(500) : std::nullopt);
        service().clearFaults();
        service().setFault(kUpload, fault);
        service().clearRequests();
        m_boxes.clear();
        FileDialog::setNextFileNameForTest(squareJpeg());
        // The lost delete of the pass before leaves the page unsure, so the button is opened by
        // hand to start the next upload.
        namedChild<QPushButton>(*m_page, QStringLiteral("CMD9"))->setEnabled(true);
        tn::test::press(namedChild<QPushButton>(*m_page, QStringLiteral("CMD9")));
        EXPECT_EQ(m_boxes.texts(), QStringList{writeUnknownMessage()});
        EXPECT_EQ(requestsTo(kUpload).size(), 1u);
        // The count of 1 proves that the work was done although the page could not learn of it; a
        // message that the upload failed would be wrong here.
        service().withLock([](shop::ShopService& s) { EXPECT_EQ(s.state<shop::MenuPictures>().items.count("17.png"), 1u); });
        EXPECT_TRUE(namedChild<QPushButton>(*m_page, QStringLiteral("CMD10"))->isEnabled());
        // An unknown outcome still ends the write. If it counted as under way, nothing would mark
        // its end, since no answer is coming.
        EXPECT_FALSE(writeOnItsWay());

        // The upload's fault is dropped before the delete's is armed, so just one endpoint
        // misbehaves in each half of the pass.
        service().clearFaults();
        service().setFault(kDelete, fault);
        service().clearRequests();
        m_boxes.clear();
        namedChild<QPushButton>(*m_page, QStringLiteral("CMD12"))->setEnabled(true);
        tn::test::press(namedChild<QPushButton>(*m_page, QStringLiteral("CMD12")));
        EXPECT_EQ(m_boxes.texts(), (QStringList{QStringLiteral("이미지를 삭제하시겠습니까?"), writeUnknownMessage()}));
        EXPECT_EQ(requestsTo(kDelete).size(), 1u);
        // The picture is gone at the service while the page still offers to delete it; a second
        // delete would find nothing left to remove.
        service().withLock([](shop::ShopService& s) { EXPECT_EQ(s.state<shop::MenuPictures>().items.count("17.png"), 0u); });
        EXPECT_TRUE(namedChild<QPushButton>(*m_page, QStringLiteral("CMD12"))->isEnabled());
        EXPECT_FALSE(writeOnItsWay());
    }
    // The last pass is the stalled one and leaves the 500 ms limit set, so it is lifted here to
    // keep it from outlasting the loop.
    setTimeoutOverrideForTest(std::nullopt);
}

namespace {

// The shop 0012 with a logo and pictures for items 1 to 4 (4's is no picture) and item 36 of a
// category that is not listed.
class FetchPicturesTest : public PictureTest
{
protected:
    // Extends the base seed. Items 3 and 5 to 35 get no picture, so the service answers that it
    // has none, while item 4 has bytes that arrive well but do not decode.
    QJsonObject seed() const override
    {
        QJsonObject all = CatalogueTest::seed();
        // Qt's JSON objects and arrays are values, so menu and items are copies; without writing
        // both back below, item 36 would be lost.
        QJsonObject menu = all.value(QStringLiteral("menu")).toObject();
        QJsonArray items = menu.value(QStringLiteral("items")).toArray();
        items.append(QJsonObject{{QStringLiteral("num"), 36}, {QStringLiteral("title"), QStringLiteral("숨은메뉴")},
                                 {QStringLiteral("category"), QStringLiteral("없는분류")}});
        menu[QStringLiteral("items")] = items;
        all[QStringLiteral("menu")] = menu;
        // The shop number is a string to keep its leading zeros; the account object is replaced as
        // a whole.
        all[QStringLiteral("account")] = QJsonObject{{QStringLiteral("shopNumber"), QStringLiteral("0012")}};
        auto b64 = [](const QByteArray& bytes) { return QString::fromLatin1(bytes.toBase64()); };
        all[QStringLiteral("pictures")] = QJsonObject{
            {QStringLiteral("logo"), b64(pngBytes(200, 80, Qt::blue))},
            {QStringLiteral("items"), QJsonObject{{QStringLiteral("1"), b64(pngBytes(40, 30, Qt::red))},
                                                  {QStringLiteral("2"), b64(pngBytes(40, 30, Qt::green))},
                                                  {QStringLiteral("4"), b64("<html>not a picture</html>")},
                                                  {QStringLiteral("36"), b64(pngBytes(40, 30, Qt::red))}}}};
        return all;
    }

    // 서버 이미지 모두 불러오기, its closing box awaited: the fetch runs on the page's worker.
    void fetchAll()
    {
        // The press only starts the fetch, so the wait needs both signs: the worker is done and
        // its closing box has been shown. Clear the boxes before a second call, or an old box
        // meets the second condition.
        tn::test::press(namedChild<QPushButton>(*m_page, QStringLiteral("CMD11")));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !m_page->isFetchingPictures() && !m_boxes.texts().isEmpty(); }, 20000));
    }
};

} // namespace

TEST_F(FetchPicturesTest, FetchAllLoadsListedItemsAndKeepsOldFilesOnFailure)
{
    ASSERT_EQ(session().login().ShopNum, QStringLiteral("0012"));
    // Far larger than the new picture, so a write over the old file without cutting it off would
    // leave a tail of x and fail the comparison below.
    const QByteArray large(200000, 'x');
    writeFile(QStringLiteral("menu_img/1.png"), large);
    const QByteArray old2 = pngBytes(10, 10, Qt::black);
    writeFile(QStringLiteral("menu_img/2.png"), old2);
    writeFile(QStringLiteral("menu_img/4.png"), old2);
    // The check for item 2 still answers that a picture exists; only its download fails, which
    // exercises the step after the check.
    service().setFault("/menuimag/2.png", shop::Fault::Status500);

    fetchAll();
    EXPECT_TRUE(namedChild<QPushButton>(*m_page, QStringLiteral("CMD11"))->isEnabled());
    // The logo and item 1 came; 2 and 4 did not; 3 the service does not have.
    EXPECT_EQ(m_boxes.texts(), QStringList{QStringLiteral("이미지 2개를 불러왔습니다.\r\n2개는 실패했습니다.")});
    const QString log = readLog();
    const QString base = session().login().ServerURL;

    const auto logoChecks = requestsTo(kLogoCheck);
    ASSERT_EQ(logoChecks.size(), 1u);
    // The check asks with the bare number 12, while the picture's path keeps the number as
    // written, logo0012_1.png.
    EXPECT_EQ(logoChecks[0].field(QStringLiteral("logonum")), QStringLiteral("12"));
    EXPECT_TRUE(log.contains(QStringLiteral("서버에서 로고 다운로드 성공: ") + base + QStringLiteral("/logoimag/logo0012_1.png")));
    EXPECT_EQ(QImage::fromData(fileBytes(QStringLiteral("menu_img/logo.png"))).size(), QSize(200, 80));

    // Only the 35 listed items are asked for, each with the account.
    const auto checks = requestsTo(kMenuCheck);
    // The list holds 36 items with the one added by seed(); the one whose category is not listed
    // is left out before any request is made.
    ASSERT_EQ(checks.size(), 35u);
    EXPECT_EQ(checks[0].keys(), (QStringList{"ID", "PassWord", "menunum"}));
    for (const auto& check : checks)
        EXPECT_NE(check.field(QStringLiteral("menunum")), QStringLiteral("36"));

    EXPECT_TRUE(log.contains(QStringLiteral("서버에서 이미지 다운로드 성공: ") + base + QStringLiteral("/menuimag/1.png")));
    EXPECT_EQ(fileBytes(QStringLiteral("menu_img/1.png")), pngBytes(40, 30, Qt::red));  // the larger file replaced whole
    EXPECT_TRUE(log.contains(QStringLiteral("서버에서 이미지 다운로드 실패: ") + base + QStringLiteral("/menuimag/2.png")));
    EXPECT_EQ(fileBytes(QStringLiteral("menu_img/2.png")), old2);
    EXPECT_TRUE(log.contains(QStringLiteral("서버에서 이미지 다운로드 실패: ") + base + QStringLiteral("/menuimag/4.png")));
    // Item 4's download succeeds as a request, but its content is no picture, so it counts as
    // failed and must not replace the old file.
    EXPECT_EQ(fileBytes(QStringLiteral("menu_img/4.png")), old2);
    EXPECT_TRUE(log.contains(QStringLiteral("서버에 이미지 없음: 3")));
    EXPECT_TRUE(log.contains(QStringLiteral("국수→국수3")));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("menu_img/36.png"))));
    // No temporary file is left behind.
    for (const QString& name : QDir(path(QStringLiteral("menu_img"))).entryList(QDir::Files))
        EXPECT_TRUE(name.endsWith(QLatin1String(".png"))) << name.toStdString();
}

TEST_F(FetchPicturesTest, ACheckThatDidNotComeBackCountsAsFailedAndFetchesNothing)
{
    const QByteArray old1 = pngBytes(10, 10, Qt::black);
    writeFile(QStringLiteral("menu_img/1.png"), old1);
    // The error page holding the answer says "있음" for the logo and items 1, 2 and 4.
    const struct
    {
        // Put on both check endpoints at once, so neither the logo nor an item gets a usable
        // answer.
        shop::Fault fault;
        const char* reason; // as the log says it
    } cases[] = {{shop::Fault::Status500WithAnswer, "HTTP 500"},
                 {shop::Fault::Text, "서버 오류"},
                 {shop::Fault::Status500, "HTTP 500"},
                 {shop::Fault::Drop, "Transferred a partial file"}};
    for (const auto& [fault, reason] : cases) {
        SCOPED_TRACE(int(fault));
        service().setFault(kLogoCheck, fault);
        service().setFault(kMenuCheck, fault);
        service().clearRequests();
        // fetchAll() waits for a box to appear; one left from the pass before would end that wait
        // too early.
        m_boxes.clear();
        const QString notLoaded = QStringLiteral("() ... 불러오지 못했습니다. (") + QString::fromUtf8(reason) + QLatin1Char(')');
        const QString logoLine = QStringLiteral("LogoExistCheck") + notLoaded;
        const QString itemLine = QStringLiteral("MenuExistCheck") + notLoaded;
        // The log grows over the passes, and two of the faults give the same reason, HTTP 500. The
        // third pass therefore starts with the lines of the first, and only the difference can be
        // checked.
        const qsizetype logoLines = readLog().count(logoLine);
        const qsizetype itemLines = readLog().count(itemLine);
        fetchAll();
        // The logo and the 35 listed items were checked, and none is known.
        EXPECT_EQ(m_boxes.texts(), QStringList{QStringLiteral("이미지 0개를 불러왔습니다.\r\n36개는 실패했습니다.")});
        // A failed check does not end the run: the remaining items are still asked for, each once.
        EXPECT_EQ(requestsTo(kMenuCheck).size(), 35u);
        // With the check unanswered no download may follow, even in the pass where the error
        // page's body says the picture exists.
        EXPECT_TRUE(requestsTo("/menuimag/1.png").empty());
        EXPECT_TRUE(requestsTo("/logoimag/logo0012_1.png").empty());
        EXPECT_EQ(fileBytes(QStringLiteral("menu_img/1.png")), old1);
        // Item 3 really has no picture, but a failed check cannot know that, so the log may say
        // only that it could not be checked.
        EXPECT_FALSE(readLog().contains(QStringLiteral("서버에 이미지 없음: 3")));
        EXPECT_TRUE(readLog().contains(QStringLiteral("서버의 이미지를 확인하지 못했습니다: 3")));
        // Each check says its reason once.
        EXPECT_EQ(readLog().count(logoLine), logoLines + 1);
        EXPECT_EQ(readLog().count(itemLine), itemLines + 35);
    }
}

// With every answer late the fetch counts "n / 전체" over the picture buttons while the page goes
// on answering; 중지 ends it at once, says what it fetched, and keeps it; nothing was asked twice
// and nothing more is asked after. Item 4's picture never comes: the fetch holds there, with the
// logo and items 1 and 2 fetched and item 3 looked for (the service has none), however late the
// test comes to press 중지, and 중지 must end it without its answer.
TEST_F(FetchPicturesTest, TheFetchCountsAsItGoesAndStopsAtOnceKeepingWhatItFetched)
{
    // The star delays the answers by 250 ms each; the two paths named after it get behaviour of
    // their own.
    service().setFault("*", shop::Fault::Slow, 250);
    // A press that waited for the fetch's first answer would take a second.
    service().setFault(kLogoCheck, shop::Fault::Slow, 1000);
    service().setFault("/menuimag/4.png", shop::Fault::Hang);
    auto* panel = namedChild<QWidget>(*m_page, QStringLiteral("fr서버이미지"));
    auto* count = namedChild<QLabel>(*m_page, QStringLiteral("lbl서버이미지"));
    auto* stop = namedChild<QPushButton>(*m_page, QStringLiteral("cmd서버이미지중지"));
    EXPECT_FALSE(panel->isVisible());

    QElapsedTimer pressed;
    pressed.start();
    tn::test::press(namedChild<QPushButton>(*m_page, QStringLiteral("CMD11")));
    // The first answer takes 1000 ms, so a press that returns sooner cannot have waited for it.
    EXPECT_LT(pressed.elapsed(), 1000) << "the press waited for the fetch";
    ASSERT_TRUE(m_page->isFetchingPictures());
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(stop->text(), QStringLiteral("중지"));
    // The logo and the 35 listed items.
    EXPECT_EQ(count->text(), QStringLiteral("0 / 36"));

    // The page answers meanwhile: a tile shows its item.
    tn::test::press(namedChild<QPushButton>(*m_page, QStringLiteral("sspMenu16")));
    EXPECT_EQ(namedChild<QLabel>(*m_page, QStringLiteral("AN"))->text(), QStringLiteral("17"));

    // Four were looked for, and item 4's picture is on its way: the count says so.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !requestsTo("/menuimag/4.png").empty() && count->text() == QStringLiteral("4 / 36"); },
                                10000))
        << count->text().toStdString();
    tn::test::saveGrab(*m_page, QStringLiteral("frm메뉴설정-fetching-pictures"));
    tn::test::press(stop);
    // The hanging request never answers, so ending within two seconds shows that the stop abandons
    // it instead of waiting.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_page->isFetchingPictures(); }, 2000)) << "중지 waited for the answer";
    ASSERT_EQ(m_boxes.texts().size(), 1);
    // Three are the logo and items 1 and 2. Item 4, cut off by the stop, is not reported as a
    // failure, so the second line of the message is missing.
    EXPECT_EQ(m_boxes.texts()[0], QStringLiteral("이미지 3개를 불러왔습니다."));
    EXPECT_FALSE(panel->isVisible());
    EXPECT_TRUE(namedChild<QPushButton>(*m_page, QStringLiteral("CMD11"))->isVisible());

    // Nothing more goes out, and nothing went twice.
    const size_t sent = service().requests().size();
    QTest::qWait(600); // nothing comes: a fetch that went on would send its next request by now
    EXPECT_EQ(service().requests().size(), sent);
    std::set<std::string> seen;
    for (const shop::Request& request : service().requests()) {
        // The item checks share one path, so the number asked for becomes part of the key; without
        // it the second check would already look like a repeat.
        const std::string what = request.path + "?" + request.field(QStringLiteral("menunum")).toStdString();
        EXPECT_TRUE(seen.insert(what).second) << what << " asked twice";
    }
    // What was fetched stays.
    EXPECT_EQ(QImage::fromData(fileBytes(QStringLiteral("menu_img/logo.png"))).size(), QSize(200, 80));
    EXPECT_EQ(fileBytes(QStringLiteral("menu_img/1.png")), pngBytes(40, 30, Qt::red));
    EXPECT_EQ(fileBytes(QStringLiteral("menu_img/2.png")), pngBytes(40, 30, Qt::green));
    // Item 5 comes after the held one, so a request for its picture would mean the fetch had gone
    // past the stop.
    EXPECT_TRUE(requestsTo("/menuimag/5.png").empty());
    for (const QString& name : QDir(path(QStringLiteral("menu_img"))).entryList(QDir::Files))
        EXPECT_TRUE(name.endsWith(QLatin1String(".png"))) << name.toStdString();
}
