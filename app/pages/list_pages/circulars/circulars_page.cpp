/*
 * The circulars page, whose ListPage base loads the register at once.
 */
#include "pages/list_pages/circulars/circulars_page.h"

CircularsPage::CircularsPage(QWidget* parent) : ListPage("circularsPage", parent) {}
