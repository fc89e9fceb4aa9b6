/*
 * Gives dialog tests a fixed opening moment and a lookup that returns a form's hot spot by index,
 * or null.
 */
#pragma once

// Shared by the dialogs' tests.

#include "DateTime.h"
#include "ui/SkinnedForm.h"

#include <QWidget>

inline const DateTime kOpened = DateTime::fromParts(2001, 11, 5, 19, 30, 0);

inline HotSpot* hotSpot(QWidget* form, int index)
{
    for (HotSpot* h : form->findChildren<HotSpot*>())
        if (h->index() == index)
            return h;
    return nullptr;
}
