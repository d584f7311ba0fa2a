#pragma once
#include <QAbstractButton>
#include <QString>
#include <functional>
#include <map>

namespace vp::forms {

// Controls of one kind addressed by index, as `SSCommand1(0)` .. `SSCommand1(24)`; indices may
// leave gaps (`Help(0)`, `Help(1)`, `Help(2)`, `Help(5)`). One handler serves every member.
template <typename T>
class ControlArray {
 public:
  explicit ControlArray(QString name = {}) : name_(std::move(name)) {}

  // Adds a member; its object name becomes "<name>(<index>)".
  T* Add(int index, T* control) {
    control->setObjectName(QStringLiteral("%1(%2)").arg(name_).arg(index));
    members_[index] = control;
    return control;
  }
  T* operator()(int index) const {
    auto it = members_.find(index);
    return it == members_.end() ? nullptr : it->second;
  }
  T* operator[](int index) const { return (*this)(index); }
  bool Has(int index) const { return members_.count(index) != 0; }
  const std::map<int, T*>& Members() const { return members_; }
  const QString& Name() const { return name_; }

  // Connects the Click of every member to one handler taking the index.
  template <typename Receiver>
  void OnClick(Receiver* receiver, std::function<void(int)> handler) const {
    for (const auto& [index, control] : members_)
      QObject::connect(control, &QAbstractButton::clicked, receiver, [handler, i = index] { handler(i); });
  }

 private:
  QString name_;
  std::map<int, T*> members_;
};

}  // namespace vp::forms
