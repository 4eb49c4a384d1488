#pragma once
// Small helpers that place one named control at a fixed position, the way
// every window of the program is laid out (its place at the window's default
// size; windows/anchors.h says how it follows a window that grows).
//
// They also give each control its name for assistive tools, a name a person
// understands (object names such as "超级列表框_采集信息" are for the program).
// Buttons, check boxes, radio buttons, group boxes and labels are read out by
// their caption, which Qt follows as the program changes it ("开始搜索" /
// "停止搜索"), so they get no fixed name. A box that a label names ("搜索关键词："
// left of the keyword box) takes the label as its buddy and the label's text
// without the colon as its name; any other control is named by the short
// description it is built with ("采集信息列表"), or else by the title of the
// group it sits in.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <cstdint>

#include "ui/qt/list_view.h"
#include "ui/qt/number_input.h"
#include "ui/qt/picture_box.h"

// A page's fixed-position content area, named by its tab caption.
QWidget* AddPage(QTabWidget* tabs, const QString& caption);
QTabWidget* AddTabs(QWidget* parent, const QString& name, const QRect& geometry,
                    const QString& description = QString());
QGroupBox* AddGroup(QWidget* parent, const QString& name, const QString& title, const QRect& geometry);
// `name` may be empty for a label nothing refers to. A label that names a box
// is built before the box, on the same row and to its left, its text ending
// in a colon.
QLabel* AddLabel(QWidget* parent, const QString& name, const QString& text, const QRect& geometry);
QPushButton* AddButton(QWidget* parent, const QString& name, const QString& caption, const QRect& geometry);
// Unticked.
QCheckBox* AddCheckBox(QWidget* parent, const QString& name, const QString& caption, const QRect& geometry);
// Radio buttons with the same parent form one group.
QRadioButton* AddRadio(QWidget* parent, const QString& name, const QString& caption, const QRect& geometry);
QLineEdit* AddEdit(QWidget* parent, const QString& name, const QString& text, const QRect& geometry);
QLineEdit* AddNumberEdit(QWidget* parent, const QString& name, const QString& text, NumberInputMode mode,
                         const QRect& geometry);
QPlainTextEdit* AddMultiLineEdit(QWidget* parent, const QString& name, bool readOnly, const QRect& geometry,
                                 const QString& description = QString());
// A drop-down list (not editable) on its first item.
QComboBox* AddCombo(QWidget* parent, const QString& name, const QStringList& items, const QRect& geometry);
// Counts from 0 to 100 until the program sets a maximum; shows no percentage.
QProgressBar* AddProgress(QWidget* parent, const QString& name, const QRect& geometry);
ListView* AddList(QWidget* parent, const QString& name, std::vector<ListColumn> columns, bool checkable,
                  const QRect& geometry, const QString& description = QString());
// A result list: as AddList, and its number column widens to fit the numbers.
ListView* AddResultList(QWidget* parent, const QString& name, std::vector<ListColumn> columns, const QRect& geometry,
                        const QString& description);
PictureBox* AddPicture(QWidget* parent, const QString& name, const QRect& geometry,
                       const QString& description = QString());
// Names a control that has no caption and no label, as described above.
void Describe(QWidget* control, const QString& description);

// The caption colour of a label, group box, check box or radio button, as the
// program writes colour values: 0x00BBGGRR, so 255 is red and 16711680
// (FF0000) blue. Stored where the control API's LabelControl reads it back.
void SetCaptionColour(QWidget* control, uint32_t colourValue);

// A label's text as a name: without a trailing colon ("搜索关键词：" gives
// "搜索关键词").
QString LabelName(const QString& labelText);
// `label` names `control`: it becomes the label's buddy (unless the label
// already has one) and is named by the label's text plus `qualifier`, e.g.
// the upper box of a range pair.
void NameByLabel(QWidget* control, QLabel* label, const QString& qualifier = QString());
