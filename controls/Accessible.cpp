// The accessibility interface of the owner-drawn parts, its factory and the change events.
#include "controls/Accessible.h"

#include <QAccessibleWidget>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>

namespace zorbu::controls {

namespace {

// The part behind a widget, or null. Asked anew at every call: while the widget is being
// destroyed its part is already gone, and the interface falls back to the plain widget's.
AccessiblePart* partOf(QObject* object) {
    return dynamic_cast<AccessiblePart*>(object);
}

class PartInterface : public QAccessibleWidget {
public:
    explicit PartInterface(QWidget* w) : QAccessibleWidget(w) {}

    QAccessible::Role role() const override {
        const AccessiblePart* p = partOf(object());
        return p != nullptr ? p->partRole() : QAccessibleWidget::role();
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            // A name the window set on purpose wins over the caption.
            if (!widget()->accessibleName().isEmpty()) return widget()->accessibleName();
            if (const AccessiblePart* p = partOf(object())) return p->partName();
        }
        const QString s = QAccessibleWidget::text(t);
        // A picture named by its tool tip would get it again as its description.
        if (t == QAccessible::Description && s == text(QAccessible::Name)) return {};
        return s;
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        if (const AccessiblePart* p = partOf(object())) {
            // The keyboard reaches every command with Tab (ButtonRing), whatever the
            // widget's own focus policy.
            const QAccessible::Role r = p->partRole();
            if (r == QAccessible::PushButton || r == QAccessible::CheckBox ||
                r == QAccessible::RadioButton)
                s.focusable = true;
            p->addPartStates(s);
        }
        return s;
    }

    QStringList actionNames() const override {
        QStringList names;
        const AccessiblePart* p = partOf(object());
        if (p != nullptr && widget()->isEnabled() && p->pressable()) {
            names << pressAction();
            if (state().checkable) names << toggleAction();
        }
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& name) override {
        if (name != pressAction() && name != toggleAction()) {
            QAccessibleWidget::doAction(name);
            return;
        }
        // Later, from the event loop: a click may run a long sequence with waits, and the
        // caller (a reader on the bus) gets its answer at once, as a clicked button's would.
        QPointer<QWidget> w = widget();
        QMetaObject::invokeMethod(
            w,
            [w] {
                AccessiblePart* p = w ? partOf(w.data()) : nullptr;
                if (p != nullptr && w->isEnabled() && p->pressable()) p->partPress();
            },
            Qt::QueuedConnection);
    }

    QStringList keyBindingsForAction(const QString& name) const override {
        (void)name;
        return {};
    }
};

QAccessibleInterface* factory(const QString& className, QObject* object) {
    auto* w = qobject_cast<QWidget*>(object);
    if (w == nullptr) return nullptr;
    if (partOf(object) != nullptr) return new PartInterface(w);
    // The game's own windows are plain widgets (Qt's dialogs and main windows have
    // interfaces of their own): a reader finds a window named by its title.
    if (w->isWindow() && className == QLatin1String("QWidget"))
        return new QAccessibleWidget(w, QAccessible::Window);
    return nullptr;
}

}  // namespace

AccessiblePart::AccessiblePart() {
    installAccessibility();
}

void installAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    (void)installed;
}

QString withoutAccelMarker(const QString& caption) {
    const qsizetype i = caption.indexOf(QLatin1Char('&'));
    if (i < 0) return caption;
    QString s = caption;
    s.remove(i, 1);
    return s;
}

void tellNameChanged(QObject* object) {
    if (!QAccessible::isActive() || object == nullptr) return;
    QAccessibleEvent event(object, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

void tellStateChanged(QObject* object, QAccessible::State changed) {
    if (!QAccessible::isActive() || object == nullptr) return;
    QAccessibleStateChangeEvent event(object, changed);
    QAccessible::updateAccessibility(&event);
}

}  // namespace zorbu::controls
