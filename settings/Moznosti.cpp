#include "Moznosti.h"

#include <QDialogButtonBox>
#include <QVBoxLayout>

TMoznostiFm::TMoznostiFm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("MoznostiFm"));
    Buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    Buttons->setObjectName(QStringLiteral("Buttons"));
    connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(Buttons);
    resize(300, 200);
}
