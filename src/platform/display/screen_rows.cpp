/*
 * Lets the engine fill a QML Repeater with rows of named values. The data lives in a list model
 * that is a child of the repeater, while the rows and lists handed to the engine are light handles
 * that notice when the model has gone. Each change passes through the model's notifications, from
 * which the repeater creates, removes or updates its items. The first row inserted fixes the names
 * for all later ones.
 */
#include "platform/display/screen_rows.h"

#include "platform/display/qml_screens.h"
#include "platform/qt_application.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QQmlProperty>
#include <QQuickItem>

#include <ranges>

namespace Glimmerax::Platform {

using namespace Engine;

namespace {

// Strings are converted to Qt's own type, which QML can read; the other kinds of value go into the
// variant as they are.
QVariant ToVariant(const PropertyValue& value)
{
    return std::visit(
        []<class T>(const T& held) {
            if constexpr (std::is_same_v<T, std::string>)
                return QVariant{ToQt(held)};
            else
                return QVariant{held};
        },
        value);
}

/// The rows themselves. The names of the first row become the roles, and the model is given to the repeater then,
/// since a repeater reads the roles of its model only once.
class RowModel : public QAbstractListModel {
public:
    // `RowsOf` finds the model by this name and casts it unchecked, so no other list model
    // directly under a repeater may bear it.
    static constexpr const char* Name = "rows";

    // The repeater is the parent, so it deletes the model when it goes.
    explicit RowModel(QQuickItem& repeater) : QAbstractListModel(&repeater), m_repeater(repeater)
    {
        setObjectName(Name);
    }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : Count(); }
    QVariant data(const QModelIndex& index, int role) const override
    {
        // A role below `Qt::UserRole` wraps round to a huge column, fails the bounds check and
        // yields an empty variant, as `Qt::DisplayRole` does.
        const auto column = static_cast<std::size_t>(role - Qt::UserRole);
        return index.isValid() && column < m_names.size() ? m_rows.at(index.row()).at(column) : QVariant{};
    }
    QHash<int, QByteArray> roleNames() const override
    {
        QHash<int, QByteArray> roles;
        for (std::size_t column = 0; column < m_names.size(); ++column)
            roles.insert(Qt::UserRole + static_cast<int>(column), QByteArray::fromStdString(m_names[column]));
        return roles;
    }

    int Count() const { return static_cast<int>(m_rows.size()); }

    void Insert(int index, const RowValues& values)
    {
        if (index < 0 || index > Count())
            throw ArgumentOutOfRangeException{"A list of " + std::to_string(Count()) + " rows has no place " +
                                              std::to_string(index)};
        const bool first = m_names.empty();
        if (first) {
            for (const auto& [name, value] : values)
                m_names.push_back(name);
        }
        // The order counts too, because values are stored by column and the names are not stored
        // with them.
        if (!std::ranges::equal(values | std::views::keys, m_names))
            throw ArgumentException{"Every row of a list has the names of its first"};

        // Converted before the insertion is announced, so that a failure here does not leave the
        // model between its begin and end calls.
        std::vector<QVariant> row;
        for (const auto& [name, value] : values)
            row.push_back(ToVariant(value));
        beginInsertRows({}, index, index);
        m_rows.insert(m_rows.begin() + index, std::move(row));
        endInsertRows();
        // Done after the insertion, when the role names and the first row are both there to be
        // read.
        if (first)
            QQmlProperty::write(&m_repeater, "model", QVariant::fromValue<QObject*>(this));
    }

    void Remove(int index)
    {
        if (index < 0 || index >= Count())
            return;
        beginRemoveRows({}, index, index);
        m_rows.erase(m_rows.begin() + index);
        endRemoveRows();
    }

    void Clear()
    {
        // An empty list would announce the removal of rows 0 to -1, which is no valid range.
        if (m_rows.empty())
            return;
        beginRemoveRows({}, 0, Count() - 1);
        // The names stay, since the repeater has already read its roles, so rows inserted after
        // this still need the same ones.
        m_rows.clear();
        endRemoveRows();
    }

    void Set(int index, const std::string& name, const PropertyValue& value)
    {
        const std::size_t column = Column(name);
        m_rows.at(index).at(column) = ToVariant(value);
        const QModelIndex changed = this->index(index);
        // Naming the one changed role spares the bindings to the row's other values.
        Q_EMIT dataChanged(changed, changed, {Qt::UserRole + static_cast<int>(column)});
    }

    QQuickItem* ItemAt(int index) const
    {
        // Called by name because the Repeater's class is not in Qt's public headers. The item
        // stays null if the repeater has none at this place.
        QQuickItem* item = nullptr;
        QMetaObject::invokeMethod(&m_repeater, "itemAt", Q_RETURN_ARG(QQuickItem*, item), Q_ARG(int, index));
        return item;
    }

private:
    std::size_t Column(const std::string& name) const
    {
        const auto found = std::ranges::find(m_names, name);
        if (found == m_names.end())
            throw ArgumentException{"The rows of this list have no value " + name};
        return static_cast<std::size_t>(found - m_names.begin());
    }

    QQuickItem& m_repeater;
    std::vector<std::string> m_names;
    std::vector<std::vector<QVariant>> m_rows;
};

/// A row that follows its place as others come and go.
class Row : public IScreenRow {
public:
    Row(RowModel& model, int index) : m_model(&model), m_index(model.index(index)) {}

    // Qt moves the persistent index along: after an insertion at 0, row 2 answers 3. It answers -1
    // once the row is removed or the model is gone, and the other methods then do nothing or
    // return null.
    int Index() const override { return m_model && m_index.isValid() ? m_index.row() : -1; }
    void Set(const std::string& name, const PropertyValue& value) override
    {
        if (Index() >= 0)
            m_model->Set(Index(), name, value);
    }
    std::shared_ptr<IScreenItem> Item() const override
    {
        QQuickItem* item = Index() < 0 ? nullptr : m_model->ItemAt(Index());
        return item ? BorrowItem(*item) : nullptr;
    }
    void Remove() override
    {
        if (Index() >= 0)
            m_model->Remove(Index());
    }

private:
    QPointer<RowModel> m_model;
    QPersistentModelIndex m_index;
};

class Rows : public IScreenRows {
public:
    explicit Rows(RowModel& model) : m_model(&model) {}

    // Once the screen is gone a list counts as empty and clearing it does nothing, but inserting
    // throws, as the row would have nowhere to go.
    int Count() const override { return m_model ? m_model->Count() : 0; }
    std::shared_ptr<IScreenRow> Insert(int index, const RowValues& values) override
    {
        Model().Insert(index, values);
        return std::make_shared<Row>(Model(), index);
    }
    std::shared_ptr<IScreenRow> At(int index) const override
    {
        if (index < 0 || index >= Count())
            return nullptr;
        return std::make_shared<Row>(*m_model, index);
    }
    void Clear() override
    {
        if (m_model)
            m_model->Clear();
    }

private:
    RowModel& Model() const
    {
        if (!m_model)
            throw InvalidOperationException{"The screen of this list is gone"};
        return *m_model;
    }

    QPointer<RowModel> m_model;
};

} // namespace

std::shared_ptr<IScreenRows> RowsOf(QQuickItem& repeater)
{
    // Recognises a Repeater by its members, since its class cannot be named here.
    if (repeater.metaObject()->indexOfMethod("itemAt(int)") < 0 ||
        repeater.metaObject()->indexOfProperty("delegate") < 0)
        throw InvalidOperationException{"The item \"" + repeater.objectName().toStdString() + "\" is no Repeater"};
    // The model has no meta-object of its own, and is known by its name.
    auto* model =
        static_cast<RowModel*>(repeater.findChild<QAbstractListModel*>(RowModel::Name, Qt::FindDirectChildrenOnly));
    // Repeated calls for one repeater share a single model. A new one belongs to the repeater, not
    // to the returned handle, so dropping the handle leaves the rows in place.
    return std::make_shared<Rows>(model ? *model : *new RowModel{repeater});
}

} // namespace Glimmerax::Platform
