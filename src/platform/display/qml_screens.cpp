#include "platform/display/qml_screens.h"

#include "engine/log.h"
#include "engine/runtime.h"
#include "platform/display/painting.h"
#include "platform/display/screen_rows.h"
#include "platform/qt_application.h"

#include <QAnimationDriver>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlProperty>
#include <QQuickImageProvider>
#include <QQuickItem>
#include <QSignalMapper>

namespace Glimmerax::Platform {

using namespace Engine;

namespace {

/// Paints the screens' pictures. A picture that loads in the background is asked for on Qt's loading thread, so
/// nothing here touches the engine.
class PictureProvider : public QQuickImageProvider {
public:
    explicit PictureProvider(std::filesystem::path assets) : QQuickImageProvider(Image), m_assets(std::move(assets)) {}

    /// A picture's path, then after "?" parameters joined by "&": "fit" to paint it as large as fits inside the size
    /// asked for, as a picture that keeps its shape inside its box is shown, where it otherwise covers that size; and
    /// "tint=" with six hex digits when a colour multiplies its colours.
    QImage requestImage(const QString& id, QSize* size, const QSize& wanted) override
    {
        const QString decoded = QUrl::fromPercentEncoding(id.toUtf8());
        const auto query = decoded.indexOf('?');
        const auto picture = Resources::ReadPicture(m_assets, decoded.left(query).toStdString());
        if (!picture)
            return {};
        const QStringList parameters = query < 0 ? QStringList{} : decoded.mid(query + 1).split('&');
        *size = {picture->width, picture->height};
        const auto fill = parameters.contains("fit") ? Qt::KeepAspectRatio : Qt::KeepAspectRatioByExpanding;
        QImage image = PaintPicture(*picture, wanted.isEmpty() ? *size : size->scaled(wanted, fill));
        for (const auto& parameter : parameters) {
            if (!parameter.startsWith(TintParameter))
                continue;
            const QColor tint = QColor::fromString(QString{parameter}.replace(0, TintParameter.size(), '#'));
            if (tint.isValid())
                image = Tinted(std::move(image), tint.rgb());
        }
        return image;
    }

private:
    static constexpr QLatin1StringView TintParameter{"tint="};
    const std::filesystem::path m_assets;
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

QQuickItem& LivingItem(const IScreenItem& item)
{
    if (auto* living = static_cast<const QmlItem&>(item).Item())
        return *living;
    throw InvalidOperationException{"The screen of this control is gone"};
}

} // namespace

class QmlScreens::Animations : public QAnimationDriver {
public:
    Animations() { install(); }
    qint64 elapsed() const override { return Now() - m_start; }

private:
    static qint64 Now() { return Runtime::TryCurrent() ? qRound64(Time::Now() * 1000) : 0; }
    void start() override
    {
        m_start = Now();
        QAnimationDriver::start();
    }

    qint64 m_start = 0;
};

QmlScreens::QmlScreens(QQuickItem& stage) : m_stage(stage), m_animations(std::make_unique<Animations>())
{
    m_engine.addImportPath(ToQt((Application::DataPath() / "Screens").native()));
    m_engine.addImageProvider("picture", new PictureProvider{Application::DataPath()});
    m_engine.setOutputWarningsToStandardError(false);
    QObject::connect(&m_engine, &QQmlEngine::warnings, [](const QList<QQmlError>& warnings) {
        for (const auto& warning : warnings)
            Log::Error(warning.toString().toStdString());
    });
}

QmlScreens::~QmlScreens() = default;

std::shared_ptr<IScreenItem> QmlScreens::Load(const std::filesystem::path& file, IScreenItem* parent)
{
    QQuickItem& parentItem = parent ? LivingItem(*parent) : m_stage;
    QQmlComponent component{&m_engine, QUrl::fromLocalFile(ToQt(file.native()))};
    std::unique_ptr<QObject> object{component.isReady() ? component.beginCreate(m_engine.rootContext()) : nullptr};
    auto* item = qobject_cast<QQuickItem*>(object.get());
    if (item) {
        item->setParentItem(&parentItem);
        if (!parent)
            QQmlProperty::write(item, "anchors.fill", QVariant::fromValue(&parentItem));
    }
    if (object)
        component.completeCreate();
    if (!item || component.isError()) {
        throw InvalidOperationException{"Cannot load the screen " + file.filename().native() + ": " +
                                        component.errorString().trimmed().toStdString()};
    }
    return std::make_shared<QmlItem>(static_cast<QQuickItem*>(object.release()), QmlItem::Ownership::Owned);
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

QPointF CenterInWindow(const IScreenItem& item)
{
    const QQuickItem& control = LivingItem(item);
    return control.mapToScene(control.boundingRect().center());
}

} // namespace Glimmerax::Platform
