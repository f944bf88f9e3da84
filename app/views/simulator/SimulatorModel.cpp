/*
 * Runs a what-if sandbox for one chosen course and derives the page's texts and numbers from it.
 * Data comes in through refresh, which fills the course picker and then either keeps the sandbox
 * or has rebuild replace it; prefill requests from the navigator also end in rebuild. Edits go to
 * the sandbox, whose version signal leads through sandboxChanged to the rows and then to update.
 * There the segments are renewed and the outputs compared with the last ones, so that `changed` is
 * raised only for a real difference. The row model borrows the sandbox owned here and must be
 * shown each new one.
 */
#include "views/simulator/SimulatorModel.h"

#include "sandbox/GradeSandbox.h"
#include "school/GradeMath.h"
#include "store/BrevantStore.h"
#include "views/NumberField.h"

#include <QMetaMethod>
#include <QMetaProperty>

namespace {
const QString kDash = QStringLiteral("—");

QString percentOrDash(std::optional<double> value)
{
    return value ? NumberFormat::asPercent(*value) : kDash;
}

// Whether two readings of the chosen course give the simulator the same course:
// its name, the teacher and period of the course note and the category weights
// it grades with. The portal's own average, letter and credits, and the change
// every sync measures anew, are shown nowhere here and take no part in its
// grades, which come from the work alone; the portal can move its average
// without any work moving (a teacher's recount, another marking period).
bool sameSimulatedCourse(const std::optional<Course> &a, const std::optional<Course> &b)
{
    // Two missing courses count as the same, so a course that stays absent causes no rebuild; one
    // that appears or vanishes does.
    if (!a || !b)
        return !a && !b;
    return a->name == b->name && a->teacher == b->teacher && a->period == b->period
           && a->categories == b->categories;
}

// Ids are made anew with every read of the data, so work is compared without them.
QList<Assignment> withoutIds(QList<Assignment> items)
{
    // Both sides of the comparison get the null id, which leaves the remaining fields and the
    // order of the list to decide.
    for (Assignment &item : items)
        item.id = QUuid();
    return items;
}
} // namespace

SimulatorModel::SimulatorModel(QObject *parent)
    : ViewModel(parent)
    , m_courses(new SimulatorChoicesModel(this))
    , m_segments(new SimulatorChoicesModel(this))
    , m_rows(new SimulatorRowsModel(this))
{
}

SimulatorModel::~SimulatorModel() = default;

// --- state and life cycle

void SimulatorModel::refresh()
{
    if (!store() || !navigator())
        return;
    QList<SimulatorChoicesModel::Choice> courses;
    for (const Course &course : store()->data().courses)
        courses.append({course.name, course.name, course.symbol});
    // Filled before anything below calls update, since courseIndex looks the course name up in
    // this list.
    m_courses->setChoices(courses);

    // The first run with both a store and a navigator. The flag keeps the connection from being
    // made twice, and applyRequest is called by hand because a request may have been set before
    // the connection existed.
    if (!m_started) {
        m_started = true;
        connect(navigator(), &Navigator::simulatorRequestChanged, this, &SimulatorModel::applyRequest);
        ensureSandbox();
        applyRequest();
        return;
    }
    // Only a change of the chosen course or of its work starts again from the
    // portal's scores. The app syncs on its own every quarter hour and at wake, so
    // a sync that brings the same gradebook must not throw away a scenario the
    // student is in the middle of.
    const Source now = sourceNow();
    // Compared with what the sandbox was built from, not with its present rows, so the student's
    // own overrides never count as a change of the data.
    const bool current = m_builtFrom && sameSimulatedCourse(m_builtFrom->course, now.course)
                         && m_builtFrom->items == now.items;
    if (current)
        update();
    else
        rebuild();
}

SimulatorModel::Source SimulatorModel::sourceNow() const
{
    const AppData &data = store()->data();
    // A name that no course carries leaves the course empty and the work list with it; rebuild
    // then clears the page.
    Source source{data.course(m_courseName), {}};
    if (source.course)
        source.items = withoutIds(GradeMath::items(*source.course, data.assignments, data.currentPeriod, now()));
    return source;
}

void SimulatorModel::ensureSandbox()
{
    // Falls back to the first course only when no name was chosen; a name set before the start is
    // kept.
    if (m_courseName.isEmpty()) {
        const QList<Course> &courses = store()->data().courses;
        m_courseName = courses.isEmpty() ? QString() : courses.first().name;
        Q_EMIT courseNameChanged();
    }
    rebuild();
}

void SimulatorModel::applyRequest()
{
    // Before the start the request stays with the navigator, and the first refresh collects it.
    if (!navigator() || !m_started)
        return;
    const std::optional<Navigator::SimulatorRequest> request = navigator()->simulatorRequest();
    if (!request)
        return;
    // Clearing it signals again; that run finds nothing.
    navigator()->setSimulatorRequest(std::nullopt);
    // Kept until rebuild has made the sandbox it is to be filled into.
    m_pending = request;
    // setCourseName rebuilds by itself and uses up the pending request. A second rebuild after it
    // would make a fresh sandbox without the prefill, hence the return.
    if (m_courseName != request->course) {
        setCourseName(request->course);
        return;
    }
    // The course is already chosen, so setCourseName would return early; the rebuild has to be
    // called here, and it discards earlier what-if changes.
    rebuild();
}

void SimulatorModel::setCourseName(const QString &name)
{
    if (name == m_courseName)
        return;
    m_courseName = name;
    Q_EMIT courseNameChanged();
    // Before the start only the name is stored; ensureSandbox builds for it later.
    if (m_started)
        rebuild();
}

void SimulatorModel::rebuild()
{
    // From here on nothing the outgoing sandbox emits can reach sandboxChanged while its successor
    // is being set up.
    if (m_sandbox)
        m_sandbox->disconnect(this);
    const Source source = sourceNow();
    // Recorded even without a course, so the next refresh can tell that the course is still
    // missing.
    m_builtFrom = source;
    if (!source.course) {
        m_sandbox.reset();
        m_segments->setChoices({});
        m_rows->show(nullptr, m_category);
        update();
        return;
    }
    m_sandbox = store()->sandbox(*source.course);
    const QString before = m_category;
    QStringList categories = m_sandbox->categories();
    // A category that the new course also has stays selected. Otherwise the first one is taken, or
    // an empty name when there are none.
    if (!categories.contains(m_category))
        m_category = categories.value(0);
    // A request for another course stays pending until a rebuild for that course.
    if (m_pending && m_pending->course == source.course->name) {
        // Copied first, because the reset destroys the original that fill still needs.
        const Navigator::SimulatorRequest request = *m_pending;
        m_pending.reset();
        // Filled before the version signal is connected, so the prefill does not set off a round
        // of updates on a half-built page; the rows are read once, below.
        fill(request);
        // Asks the sandbox again instead of using the list above, which was read before the
        // prefill. An unknown category leaves the selection as it was.
        if (m_sandbox->categories().contains(request.category))
            m_category = request.category;
    }
    // Raised once for the net result, although the category may have been set twice above.
    if (m_category != before)
        Q_EMIT categoryChanged();
    setNewCategory(m_category);
    connect(m_sandbox.get(), &GradeSandbox::versionChanged, this, &SimulatorModel::sandboxChanged);
    m_rows->show(m_sandbox.get(), m_category);
    update();
}

void SimulatorModel::fill(const Navigator::SimulatorRequest &request)
{
    // The first portal row with this title gets the requested score as an override. Made-up rows
    // are skipped, so one with the same title is not mistaken for it.
    if (request.assignmentTitle) {
        for (const SandboxAssignment &row : m_sandbox->rows()) {
            if (row.title == *request.assignmentTitle && !row.isHypothetical()) {
                m_sandbox->setOverride(row.id, request.earned);
                return;
            }
        }
    }
    // Also reached when a title was given but no portal row carries it.
    m_sandbox->addHypothetical(QStringLiteral("Next assignment"), request.category, request.earned, request.possible);
}

void SimulatorModel::sandboxChanged()
{
    // Uses sync and not show, because the category is the same and a full model reset is not
    // needed for an edited score.
    m_rows->sync();
    update();
}

void SimulatorModel::update()
{
    QList<SimulatorChoicesModel::Choice> segments;
    if (m_sandbox) {
        for (const QString &name : m_sandbox->categories())
            segments.append({name, segmentLabel(name, m_sandbox->weight(name)), QString()});
    }
    // Set before the outputs are read: categoryIndex and newCategoryIndex are looked up in these
    // segments.
    m_segments->setChoices(segments);
    // Every output moves with `changed`; it is raised only when one of them moved.
    QVariantList outputs;
    const QMetaObject *meta = metaObject();
    const QMetaMethod signal = QMetaMethod::fromSignal(&SimulatorModel::changed);
    // Starts past the inherited properties. A property declared with NOTIFY changed joins the
    // comparison by itself; constants and those with another signal are passed over.
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        if (property.notifySignal() == signal)
            outputs.append(property.read(this));
    }
    if (outputs == m_outputs)
        return;
    // Stored before the signal, so a handler that leads back into update compares with the new
    // values and does not raise it again.
    m_outputs = outputs;
    Q_EMIT changed();
}

// --- course card and summary strip

bool SimulatorModel::hasCourses() const
{
    return store() && !store()->data().courses.isEmpty();
}

QString SimulatorModel::courseNote(const Course &course)
{
    const QString head = course.teacher + QStringLiteral(" · ") + course.period;
    if (!course.isWeighted())
        return head + QStringLiteral(". Genesis publishes no category weights for this course, so it is graded on total points.");
    QStringList parts;
    // Weights of 60 for Tests and 40 for Quizzes end the note with "Weighted by category: Tests
    // 60%, Quizzes 40%."
    for (const auto &[name, weight] : course.orderedCategories())
        parts.append(name + QLatin1Char(' ') + NumberFormat::trimmed(weight) + QLatin1Char('%'));
    return head + QStringLiteral(". Weighted by category: ") + parts.join(QStringLiteral(", ")) + QLatin1Char('.');
}

QString SimulatorModel::courseNote() const
{
    return m_sandbox ? courseNote(m_sandbox->course()) : QString();
}

QString SimulatorModel::actualText() const
{
    return m_sandbox ? percentOrDash(m_sandbox->actualGrade()) : kDash;
}

QString SimulatorModel::hypotheticalText() const
{
    return m_sandbox ? percentOrDash(m_sandbox->hypotheticalGrade()) : kDash;
}

double SimulatorModel::actualValue() const
{
    // No grade and a grade of zero both give 0 here; actualText tells them apart with its dash.
    return m_sandbox ? m_sandbox->actualGrade().value_or(0) : 0;
}

double SimulatorModel::hypotheticalValue() const
{
    return m_sandbox ? m_sandbox->hypotheticalGrade().value_or(0) : 0;
}

QVariant SimulatorModel::difference() const
{
    // An empty variant without a sandbox, which stays distinct from a difference of 0.
    return m_sandbox ? QVariant(m_sandbox->difference()) : QVariant();
}

bool SimulatorModel::resetAllEnabled() const
{
    return m_sandbox && m_sandbox->hasChanges();
}

void SimulatorModel::resetAll()
{
    if (m_sandbox)
        m_sandbox->resetAll();
}

// --- category card

QString SimulatorModel::segmentLabel(const QString &category, double weight)
{
    if (weight > 0)
        return category + QStringLiteral(" — ") + NumberFormat::trimmed(weight) + QLatin1Char('%');
    return category;
}

void SimulatorModel::setCategory(const QString &category)
{
    if (category == m_category)
        return;
    m_category = category;
    Q_EMIT categoryChanged();
    // Another category means another set of rows, so the row model is reset with show. Without a
    // sandbox it gets null and turns empty.
    m_rows->show(m_sandbox.get(), m_category);
    update();
}

QString SimulatorModel::weightText() const
{
    if (!m_sandbox)
        return kDash;
    const double weight = m_sandbox->stats(m_category).weight;
    return weight > 0 ? NumberFormat::trimmed(weight) + QLatin1Char('%') : QStringLiteral("Not weighted");
}

QString SimulatorModel::categoryActualText() const
{
    return m_sandbox ? percentOrDash(m_sandbox->stats(m_category).actualPercent) : kDash;
}

QString SimulatorModel::categoryHypotheticalText() const
{
    return m_sandbox ? percentOrDash(m_sandbox->stats(m_category).hypotheticalPercent) : kDash;
}

QVariant SimulatorModel::categoryImpact() const
{
    return m_sandbox ? QVariant(m_sandbox->stats(m_category).overallImpact) : QVariant();
}

// --- assignments card and scenario card

QString SimulatorModel::emptyCategoryTitle() const
{
    const QString name = m_category.isEmpty() ? QStringLiteral("this category") : m_category;
    return QStringLiteral("Nothing in ") + name + QStringLiteral(" yet.");
}

QString SimulatorModel::emptyCategoryText() const
{
    return QStringLiteral("Its weight is spread across the categories that do have work, exactly as Genesis does. "
                          "Add a hypothetical assignment to see what putting work here would do.");
}

QString SimulatorModel::scenarioText() const
{
    return m_sandbox ? m_sandbox->summary() : QString();
}

QString SimulatorModel::methodNote() const
{
    if (!m_sandbox)
        return QString();
    if (m_sandbox->isWeighted())
        return QStringLiteral("Each category is averaged on its own points, then combined using the teacher's weights. "
                              "Categories with no work yet are left out and the rest renormalised.");
    return QStringLiteral("No weights available for this course, so every point counts equally. "
                          "If your teacher does weight categories, this projection will differ from the official grade.");
}

qint64 SimulatorModel::version() const
{
    return m_sandbox ? m_sandbox->version() : 0;
}

// --- add sheet

void SimulatorModel::setShowingAdd(bool showing)
{
    if (showing == m_showingAdd)
        return;
    m_showingAdd = showing;
    Q_EMIT addChanged();
}

void SimulatorModel::setNewName(const QString &name)
{
    if (name == m_newName)
        return;
    m_newName = name;
    Q_EMIT addChanged();
}

void SimulatorModel::setNewCategory(const QString &category)
{
    if (category == m_newCategory)
        return;
    m_newCategory = category;
    Q_EMIT addChanged();
    // newCategoryIndex is notified by `changed`, not by addChanged, so it needs this pass as well.
    update();
}

QString SimulatorModel::newEarnedText() const
{
    return NumberField::show(m_newEarned);
}

QString SimulatorModel::newPossibleText() const
{
    return NumberField::show(m_newPossible);
}

bool SimulatorModel::setNewEarnedText(const QString &text)
{
    const std::optional<double> value = NumberField::read(text);
    // False covers both text that gives no number and a number already held; true means a new
    // value was taken.
    if (!value || *value == m_newEarned)
        return false;
    m_newEarned = *value;
    Q_EMIT addChanged();
    return true;
}

bool SimulatorModel::setNewPossibleText(const QString &text)
{
    const std::optional<double> value = NumberField::read(text);
    if (!value || *value == m_newPossible)
        return false;
    m_newPossible = *value;
    Q_EMIT addChanged();
    return true;
}

void SimulatorModel::openAdd()
{
    // Replaces the category left from an earlier opening, while the name and points stay as typed.
    setNewCategory(m_category);
    setShowingAdd(true);
}

void SimulatorModel::cancelAdd()
{
    setShowingAdd(false);
}

void SimulatorModel::add()
{
    // Points possible below zero are handed on as 0: a typed -5 makes a row worth 0 points, which
    // the row model treats as not scorable.
    if (m_sandbox)
        m_sandbox->addHypothetical(m_newName, m_newCategory, m_newEarned, m_newPossible > 0 ? m_newPossible : 0);
    // Comes after the row was added, so a newly shown category already includes it. Only the name
    // is cleared; the points stay for the next addition.
    setCategory(m_newCategory);
    setNewName(QString());
    setShowingAdd(false);
}
