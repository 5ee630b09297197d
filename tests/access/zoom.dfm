object ZoomForm: TForm
  Left = 40
  Top = 40
  Caption = 'Zoom'
  ClientWidth = 300
  ClientHeight = 150
  object ZoomLabel: TLabel
    Left = 8
    Top = 12
    Width = 60
    Height = 16
    Caption = '&Zoom:'
    FocusControl = ZoomBar
  end
  object ZoomBar: TScrollBar
    Left = 80
    Top = 10
    Width = 200
    Height = 18
    Max = 200
    Min = 10
    PageSize = 21
    Position = 100
    SmallChange = 5
    TabOrder = 0
  end
  object PresetLabel: TLabel
    Left = 8
    Top = 44
    Width = 60
    Height = 16
    Caption = '&Presets:'
    FocusControl = PresetList
  end
  object PresetList: TListBox
    Left = 80
    Top = 40
    Width = 200
    Height = 100
    TabOrder = 1
    Items.Strings = (
      '50%'
      '100%'
      '200%')
  end
end
