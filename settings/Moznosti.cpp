#include "Moznosti.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TMoznostiFm::TMoznostiFm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("MoznostiFm"));
    // A plain button: a standard button box would look up theme icons on disk
    // while the program starts.
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addLayout(buttons);
    resize(300, 200);
}
