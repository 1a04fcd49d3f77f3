// Layout, frame and title checks shared by the tests of the small windows.
#pragma once

#include <QLabel>
#include <QRect>
#include <QWidget>

#include <gtest/gtest.h>

#include "tests/support/SmallWindowTestHost.h"

namespace zorbu::smallwindow::test {

struct Placement {
    const char* name;
    QRect rect;  // an empty size: only the position is fixed (the label sizes to its text)
};

// The named part sits at the position (and, where given, has the size) of the design.
inline void checkPlacement(QWidget& form, const Placement& placement) {
    SCOPED_TRACE(placement.name);
    auto* w = form.findChild<QWidget*>(QString::fromLatin1(placement.name));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->pos(), placement.rect.topLeft());
    if (!placement.rect.size().isEmpty()) {
        EXPECT_EQ(w->size(), placement.rect.size());
    }
}

// The 5-pixel navy frame on the light-blue ground, at the points that tell them apart.
inline void checkFrame(QWidget& form) {
    const QImage image = capture(form);
    ASSERT_EQ(image.size(), form.size());
    for (const auto& p : framePoints(form.size())) {
        const QColor expected = p.navy ? QColor(0, 0, 128) : QColor(214, 227, 252);
        EXPECT_EQ(image.pixelColor(p.x, p.y), expected) << "at " << p.x << "," << p.y;
    }
}

// The title box: navy at its corners, at least `minWhite` white pixels of its text.
inline void checkTitle(QWidget& form, int minWhite) {
    auto* label = form.findChild<QLabel*>(QStringLiteral("Label4"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("    ZORBU 3    "));
    const QImage image = capture(form);
    const QRect r = label->geometry();
    EXPECT_EQ(image.pixelColor(r.topLeft()), QColor(0, 0, 128));
    EXPECT_EQ(image.pixelColor(r.bottomRight()), QColor(0, 0, 128));
    int white = 0;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x)
            white += image.pixelColor(x, y) == Qt::white;
    }
    EXPECT_GT(white, minWhite);
}

}  // namespace zorbu::smallwindow::test
