object OrderForm: TForm
  Left = 40
  Top = 40
  Caption = 'Order'
  ClientWidth = 360
  ClientHeight = 160
  object PostcodeLabel: TLabel
    Left = 8
    Top = 12
    Width = 90
    Height = 16
    Caption = '&Postcode:'
    FocusControl = PostcodeEdit
  end
  object PostcodeEdit: TMaskEdit
    Left = 110
    Top = 8
    Width = 120
    Height = 24
    EditMask = '00000-000;1;_'
    TabOrder = 0
  end
  object ReferenceEdit: TEdit
    Left = 110
    Top = 40
    Width = 120
    Height = 24
    Hint = 'Reference'
    ReadOnly = True
    TabOrder = 1
    Text = 'R-17'
  end
  object GiftEdit: TQelEdit
    Left = 110
    Top = 72
    Width = 200
    Height = 24
    Hint = 'Gift message'
    QelButtons = <
      item
        QelIdName = 'wrap'
        QelButtonType = ebt_checked
        QelHint = 'Gift wrap'
        QelShortCut = 114
      end>
    TabOrder = 2
  end
end
