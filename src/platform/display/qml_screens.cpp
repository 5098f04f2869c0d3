#include "platform/display/qml_screens.h"

#include "engine/log.h"
#include "engine/runtime.h"
#include "platform/display/painting.h"
#include "platform/display/screen_rows.h"
#include "platform/qt_application.h"

#include <QAnimationDriver>
#include <QCoreApplication>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlProperty>
#include <QQuickAsyncImageProvider>
#include <QQuickImageProvider>
#include <QQuickItem>
#include <QSignalMapper>

#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>

namespace Glimmerax::Platform {

using namespace Engine;

namespace {

/// What a screen asks for as a picture: its path, then after "?" parameters joined by "&": "fit" to paint it as large
/// as fits inside the size asked for, as a picture that keeps its shape inside its box is shown, where it otherwise
/// covers that size; and "tint=" with six hex digits when a colour multiplies its colours.
struct PictureRequest {
    PictureRequest(const std::filesystem::path& assets, const QString& id)
    {
        const QString decoded = QUrl::fromPercentEncoding(id.toUtf8());
        const auto query = decoded.indexOf('?');
        picture = Resources::ReadPicture(assets, decoded.left(query).toStdString());
        const QStringList parameters = query < 0 ? QStringList{} : decoded.mid(query + 1).split('&');
        fit = parameters.contains("fit");
        for (const auto& parameter : parameters) {
            if (!parameter.startsWith(TintParameter))
                continue;
            const QColor colour = QColor::fromString(QString{parameter}.replace(0, TintParameter.size(), '#'));
            if (colour.isValid())
                tint = colour.rgb();
        }
    }

    QSize Size() const { return {picture->width, picture->height}; }
    QSize PaintedSize(const QSize& wanted) const
    {
        return wanted.isEmpty() ? Size()
                                : Size().scaled(wanted, fit ? Qt::KeepAspectRatio : Qt::KeepAspectRatioByExpanding);
    }
    QImage Finished(QImage image) const { return tint ? Tinted(std::move(image), *tint) : image; }

    static constexpr QLatin1StringView TintParameter{"tint="};
    std::optional<Picture> picture;
    bool fit = false;
    std::optional<QRgb> tint;
};

/// Paints the screens' pictures when they are asked for, for a display that nobody watches. A picture that loads in
/// the background is asked for on Qt's loading thread, so nothing here touches the engine.
class PictureProvider : public QQuickImageProvider {
public:
    explicit PictureProvider(std::filesystem::path assets) : QQuickImageProvider(Image), m_assets(std::move(assets)) {}

    QImage requestImage(const QString& id, QSize* size, const QSize& wanted) override
    {
        const PictureRequest request{m_assets, id};
        if (!request.picture)
            return {};
        *size = request.Size();
        return request.Finished(PaintPicture(*request.picture, request.PaintedSize(wanted)));
    }

private:
    const std::filesystem::path m_assets;
};

} // namespace

/// The screens' pictures being painted in the background, which a capture of the window waits for, and the answers to
/// Qt that hold them until Qt deletes them.
class QmlScreens::PaintingsInFlight {
public:
    void Start()
    {
        const std::scoped_lock lock{m_mutex};
        ++m_count;
    }
    void End()
    {
        {
            const std::scoped_lock lock{m_mutex};
            --m_count;
        }
        m_ended.notify_all();
    }
    void Hold(QQuickImageResponse* response)
    {
        const std::scoped_lock lock{m_mutex};
        m_responses.insert(response);
    }
    void Release(QQuickImageResponse* response)
    {
        const std::scoped_lock lock{m_mutex};
        m_responses.erase(response);
    }
    /// Those that Qt has not deleted, now that it never will.
    std::set<QQuickImageResponse*> Leftovers()
    {
        const std::scoped_lock lock{m_mutex};
        return m_responses;
    }
    /// Waits until none is left, or the deadline has passed. Returns whether any was left to wait for.
    bool Await(Painting::Deadline deadline)
    {
        std::unique_lock lock{m_mutex};
        const bool any = m_count > 0;
        m_ended.wait_until(lock, deadline, [this] { return m_count == 0; });
        return any;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_ended;
    int m_count = 0;
    std::set<QQuickImageResponse*> m_responses;
};

namespace {

using PaintingsInFlight = QmlScreens::PaintingsInFlight;

/// A screen's picture painted on Qt's pool of threads, a large one in bands on several, while the screen goes on.
class PaintedPicture : public QQuickImageResponse {
public:
    PaintedPicture(PictureRequest request, const QSize& wanted, std::shared_ptr<PaintingsInFlight> inFlight)
        : m_inFlight(std::move(inFlight)), m_request(std::move(request)), m_wanted(wanted)
    {
        m_inFlight->Start();
        m_inFlight->Hold(this);
        // Qt listens for the end only once this has been made, on its loading thread: the painting starts at that
        // thread's next turn.
        QCoreApplication::postEvent(this, new QEvent{StartEvent});
    }
    ~PaintedPicture() override
    {
        m_painting.reset();
        if (!m_ended)
            m_inFlight->End();
        m_inFlight->Release(this);
    }

    QQuickTextureFactory* textureFactory() const override
    {
        return QQuickTextureFactory::textureFactoryForImage(m_image);
    }
    QString errorString() const override { return m_error; }

    bool event(QEvent* event) override
    {
        if (event->type() != StartEvent)
            return QQuickImageResponse::event(event);
        Start(m_request, m_wanted);
        return true;
    }

private:
    static inline const auto StartEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

    void Start(const PictureRequest& request, const QSize& wanted)
    {
        const QSize size = request.picture ? request.PaintedSize(wanted) : QSize{};
        if (size.isEmpty()) {
            m_error = "There is no such picture";
            End();
            return;
        }
        // Qt keeps the picture in its cache after its screen has gone, and lets it go when it pleases.
        m_painting.emplace(
            *request.picture, size,
            [this, request](QImage& image) {
                m_image = request.Finished(std::move(image));
                End();
            },
            PixelStore::OwnMapping);
    }
    void End()
    {
        m_ended = true;
        Q_EMIT finished();
        m_inFlight->End();
    }

    std::shared_ptr<PaintingsInFlight> m_inFlight;
    const PictureRequest m_request;
    const QSize m_wanted;
    QImage m_image;
    QString m_error;
    bool m_ended = false;
    std::optional<Painting> m_painting;
};

/// Paints the screens' pictures in the background, for a display that is watched. Qt asks for them on its loading
/// thread, so nothing here touches the engine.
class PicturePainter : public QQuickAsyncImageProvider {
public:
    PicturePainter(std::filesystem::path assets, std::shared_ptr<PaintingsInFlight> inFlight)
        : m_assets(std::move(assets)), m_inFlight(std::move(inFlight))
    {}

    QQuickImageResponse* requestImageResponse(const QString& id, const QSize& wanted) override
    {
        return new PaintedPicture{PictureRequest{m_assets, id}, wanted, m_inFlight};
    }

private:
    const std::filesystem::path m_assets;
    const std::shared_ptr<PaintingsInFlight> m_inFlight;
};

class QmlItem : public IScreenItem {
public:
    enum class Ownership { Borrowed, Owned };

    QmlItem(QQuickItem* item, Ownership ownership) : m_item(item), m_ownership(ownership) {}
    ~QmlItem() override
    {
        if (m_ownership == Ownership::Owned)
            delete m_item;
    }

    QQuickItem* Item() const { return m_item; }

    PropertyValue Get(const std::string& property) const override
    {
        if (!m_item)
            return false;
        const QVariant value = Property(property).read();
        if (value.typeId() == QMetaType::Bool)
            return value.toBool();
        if (value.typeId() == QMetaType::QString || !value.canConvert<double>())
            return value.toString().toStdString();
        return value.toDouble();
    }

    void Set(const std::string& property, const PropertyValue& value) override
    {
        const auto toVariant = []<class T>(const T& held) {
            if constexpr (std::is_same_v<T, std::string>)
                return QVariant{ToQt(held)};
            else
                return QVariant{held};
        };
        if (m_item && !Property(property).write(std::visit(toVariant, value)))
            throw InvalidOperationException{"The property " + property + " of " + Name() + " refuses the value"};
    }

    Subscription Connect(const std::string& signal, std::function<void()> handler) override
    {
        if (!m_item)
            return {};
        // The mapper only serves as a slot that a signal known by its name can be connected to.
        auto* relay = new QSignalMapper{m_item};
        relay->setMapping(m_item, 0);
        if (!QObject::connect(m_item, ('2' + signal + "()").c_str(), relay, SLOT(map())))
            throw InvalidOperationException{Name() + " has no signal " + signal};

        const auto subscribed = std::make_shared<std::function<void()>>(std::move(handler));
        QObject::connect(relay, &QSignalMapper::mappedInt, relay, [subscribed] {
            Runtime::Current().scheduler.Post([subscribed] {
                if (const auto current = *subscribed)
                    current();
            });
        });
        return Subscription{[subscribed, relay = QPointer{relay}] {
            *subscribed = nullptr;
            delete relay;
        }};
    }

    void Invoke(const std::string& method) override
    {
        if (m_item && !QMetaObject::invokeMethod(m_item, method.c_str()))
            throw InvalidOperationException{Name() + " has no function " + method};
    }

    std::shared_ptr<IScreenItem> Find(const std::string& name) const override
    {
        const auto found = Below([wanted = ToQt(name)](const QQuickItem& item) { return item.objectName() == wanted; });
        return found.empty() ? nullptr : found.front();
    }

    std::vector<std::shared_ptr<IScreenItem>> FindAllWith(const std::string& property) const override
    {
        return Below([&](const QQuickItem& item) { return item.metaObject()->indexOfProperty(property.c_str()) >= 0; });
    }

    std::shared_ptr<IScreenRows> Rows() override
    {
        if (!m_item)
            throw InvalidOperationException{"The screen of this list is gone"};
        return RowsOf(*m_item);
    }

private:
    std::string Name() const { return "the item \"" + m_item->objectName().toStdString() + '"'; }

    QQmlProperty Property(const std::string& name) const
    {
        const QQmlProperty property{m_item, ToQt(name), qmlContext(m_item)};
        if (!property.isProperty())
            throw InvalidOperationException{"There is no property " + name + " in " + Name()};
        return property;
    }

    std::vector<std::shared_ptr<IScreenItem>> Below(const std::function<bool(const QQuickItem&)>& matches) const
    {
        std::vector<std::shared_ptr<IScreenItem>> found;
        const std::function<void(const QQuickItem&)> search = [&](const QQuickItem& parent) {
            for (auto* child : parent.childItems()) {
                if (matches(*child))
                    found.push_back(std::make_shared<QmlItem>(child, Ownership::Borrowed));
                search(*child);
            }
        };
        if (m_item)
            search(*m_item);
        return found;
    }

    QPointer<QQuickItem> m_item;
    Ownership m_ownership;
};

/// Marks the items that `Place` gives.
constexpr const char* PlaceMark = "glimmeraxScreenPlace";

bool IsPainting(const QQuickItem& picture)
{
    // As Image.Loading, which the headers do not give.
    constexpr int Loading = 2;
    return picture.property("status").toInt() == Loading;
}

QQuickItem& LivingItem(const IScreenItem& item)
{
    if (auto* living = static_cast<const QmlItem&>(item.Reached()).Item())
        return *living;
    throw InvalidOperationException{"The screen of this control is gone"};
}

} // namespace

class QmlScreens::Animations : public QAnimationDriver {
public:
    Animations() { install(); }
    qint64 elapsed() const override { return Now() - m_start; }

private:
    // The program's clock: a held scene's does not stop the screens' animations.
    static qint64 Now()
    {
        const Runtime* runtime = Runtime::TryCurrent();
        return runtime ? qRound64(runtime->time.now * 1000) : 0;
    }
    void start() override
    {
        m_start = Now();
        QAnimationDriver::start();
    }

    qint64 m_start = 0;
};

QmlScreens::QmlScreens(QQuickItem& stage, Pictures pictures)
    : m_stage(stage),
      m_animations(std::make_unique<Animations>()),
      m_inFlight(std::make_shared<PaintingsInFlight>()),
      m_leftovers{m_inFlight}
{
    m_engine.addImportPath(ToQt((Application::DataPath() / "Screens").native()));
    if (pictures == Pictures::InBackground)
        m_engine.addImageProvider("picture", new PicturePainter{Application::DataPath(), m_inFlight});
    else
        m_engine.addImageProvider("picture", new PictureProvider{Application::DataPath()});
    m_engine.setOutputWarningsToStandardError(false);
    QObject::connect(&m_engine, &QQmlEngine::warnings, [](const QList<QQmlError>& warnings) {
        for (const auto& warning : warnings)
            Log::Error(warning.toString().toStdString());
    });
}

QmlScreens::~QmlScreens() = default;

QmlScreens::LeftoversSweep::~LeftoversSweep()
{
    // Qt deletes an answer on its loading thread once the answer has ended; one that ends after that thread has gone
    // would stay.
    for (QQuickImageResponse* response : inFlight->Leftovers())
        delete response;
}

std::shared_ptr<IScreenItem> QmlScreens::Load(const std::filesystem::path& file, IScreenItem* parent)
{
    QQuickItem& parentItem = parent ? LivingItem(*parent) : m_stage;
    QQmlComponent component{&m_engine, QUrl::fromLocalFile(ToQt(file.native()))};
    if (component.isReady())
        WatchPictures();
    std::unique_ptr<QObject> object{component.isReady() ? component.beginCreate(m_engine.rootContext()) : nullptr};
    auto* item = qobject_cast<QQuickItem*>(object.get());
    const bool fills = !parent || parentItem.property(PlaceMark).toBool();
    if (item) {
        item->setParentItem(&parentItem);
        if (fills)
            QQmlProperty::write(item, "anchors.fill", QVariant::fromValue(&parentItem));
    }
    if (object)
        component.completeCreate();
    if (!item || component.isError()) {
        throw InvalidOperationException{"Cannot load the screen " + file.filename().native() + ": " +
                                        component.errorString().trimmed().toStdString()};
    }
    if (fills && parent)
        parentItem.setZ(item->z());
    m_prepared.erase(file);
    return std::make_shared<QmlItem>(static_cast<QQuickItem*>(object.release()), QmlItem::Ownership::Owned);
}

void QmlScreens::Prepare(const std::filesystem::path& file)
{
    if (!m_prepared.contains(file))
        m_prepared.emplace(file, std::make_unique<QQmlComponent>(&m_engine, QUrl::fromLocalFile(ToQt(file.native())),
                                                                 QQmlComponent::Asynchronous));
}

std::shared_ptr<IScreenItem> QmlScreens::Place()
{
    auto* place = new QQuickItem{&m_stage};
    place->setProperty(PlaceMark, true);
    place->setSize(m_stage.size());
    QObject::connect(&m_stage, &QQuickItem::widthChanged, place, [place, this] { place->setWidth(m_stage.width()); });
    QObject::connect(&m_stage, &QQuickItem::heightChanged, place,
                     [place, this] { place->setHeight(m_stage.height()); });
    return std::make_shared<QmlItem>(place, QmlItem::Ownership::Owned);
}

void QmlScreens::WatchPictures()
{
    if (m_relay)
        return;
    QQmlComponent finder{&m_engine};
    finder.setData("import QtQml\nimport Theme\nQtObject { readonly property QtObject relay: PicturesInFlight }", {});
    const std::unique_ptr<QObject> found{finder.create()};
    m_relay = found ? found->property("relay").value<QObject*>() : nullptr;
    if (!m_relay)
        throw InvalidOperationException{"The theme has no relay for pictures: " + finder.errorString().toStdString()};
    // The mapper only serves as a slot that a signal known by its name can be connected to.
    auto* relay = new QSignalMapper{m_relay};
    relay->setMapping(m_relay, 0);
    QObject::connect(m_relay, SIGNAL(pictureChanged()), relay, SLOT(map()));
    QObject::connect(relay, &QSignalMapper::mappedInt, relay, [this] {
        auto* picture = qobject_cast<QQuickItem*>(m_relay->property("picture").value<QObject*>());
        if (!picture)
            return;
        std::erase(m_painting, picture);
        if (IsPainting(*picture))
            m_painting.emplace_back(picture);
    });
}

bool QmlScreens::PicturesPainting()
{
    std::erase_if(m_painting, [](const QPointer<QQuickItem>& picture) { return !picture || !IsPainting(*picture); });
    return std::ranges::any_of(m_painting, [](const QPointer<QQuickItem>& picture) { return picture->isVisible(); });
}

void QmlScreens::AwaitPictures(std::chrono::steady_clock::time_point deadline)
{
    // A painted picture comes to its screen through Qt's loading thread, which the next look lets in.
    constexpr std::chrono::milliseconds Look{1};
    constexpr std::chrono::microseconds HandOver{100};
    while (PicturesPainting() && std::chrono::steady_clock::now() < deadline) {
        if (!m_inFlight->Await(std::min(deadline, std::chrono::steady_clock::now() + Look)))
            std::this_thread::sleep_for(HandOver);
        QCoreApplication::sendPostedEvents();
    }
}

bool QmlScreens::AdvanceAnimations()
{
    if (!m_animations->isRunning())
        return false;
    m_animations->advance();
    return true;
}

std::shared_ptr<IScreenItem> BorrowItem(QQuickItem& item)
{
    return std::make_shared<QmlItem>(&item, QmlItem::Ownership::Borrowed);
}

QRectF BoundsInWindow(const IScreenItem& item)
{
    const QQuickItem& control = LivingItem(item);
    return control.mapRectToScene(control.boundingRect());
}

} // namespace Glimmerax::Platform
