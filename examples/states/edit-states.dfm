object EditStates: TForm
  Width = 330
  Height = 250
  Caption = 'Edits with buttons'
  object RightAligned: TQelEdit
    Left = 8
    Top = 8
    Width = 310
    QelAlignment = taRightJustify
    Text = 'right aligned while unfocused'
    QelButtons = <
      item
        QelCaption = '...'
      end>
  end
  object Centred: TQelEdit
    Left = 8
    Top = 40
    Width = 310
    QelAlignment = taCenter
    Text = 'centred between its buttons'
    QelButtons = <
      item
        QelCaption = '<'
        QelPosition = ebp_left
      end
      item
        QelCaption = '>'
      end>
  end
  object CheckedButton: TQelEdit
    Left = 8
    Top = 72
    Width = 310
    Text = 'a check button, checked'
    QelButtons = <
      item
        QelButtonType = ebt_checked
        QelChecked = True
        QelPosition = ebp_left
      end>
  end
  object Flat: TQelEdit
    Left = 8
    Top = 104
    Width = 310
    QelFlat = True
    Text = 'flat buttons'
    QelButtons = <
      item
        QelCaption = 'A'
      end
      item
        QelCaption = 'B'
      end>
  end
  object NoCtl3D: TQelEdit
    Left = 8
    Top = 136
    Width = 310
    Ctl3D = False
    ParentCtl3D = False
    Text = 'Ctl3D off: single borders'
    QelButtons = <
      item
        QelCaption = '...'
      end>
  end
  object Disabled: TQelEdit
    Left = 8
    Top = 168
    Width = 310
    Enabled = False
    Text = 'disabled'
    QelButtons = <
      item
        QelButtonType = ebt_checked
        QelPosition = ebp_left
      end
      item
        QelCaption = '...'
      end>
  end
  object AutoHide: TQelEdit
    Left = 8
    Top = 200
    Width = 310
    Text = 'focus shows the auto-hide button'
    QelButtons = <
      item
        QelCaption = 'x'
        QelAutoHide = True
      end>
  end
end
