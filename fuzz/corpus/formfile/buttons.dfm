object MainForm: TMainForm
  Left = 192
  Top = 107
  Width = 544
  Height = 375
  Caption = 'Edit buttons'
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  OldCreateOrder = False
  PixelsPerInch = 96
  TextHeight = 13
  object QelEdit1: TQelEdit
    Left = 16
    Top = 16
    Width = 249
    Height = 21
    QelFlat = True
    QelAlignment = taCenter
    QelButtons = <
      item
        QelGroupIndex = 0
        QelIdName = 'open'
        QelOnClick = QelEdit1Buttons0Click
        QelWidth = 20
        QelPosition = ebp_left
        QelCaption = '...'
        QelNumGlyphs = 2
        QelShortCut = 16463
        QelDefault = True
        QelHint = 'Open a file'
        QelButtonType = ebt_checked
        QelAutoHide = True
      end
      item
        QelIdName = 'clear'
        QelWidth = 16
        QelGlyph.Data = {
          76010000424D7601000000000000760000002800000020000000100000000100
          04000000000000010000120B0000120B00001000000000000000000000000000
          8000008000000080800080000000800080008080000080808000C0C0C000}
        QelResBmpName = 'QELCLEAR'
        QelEnabled = False
        QelVisible = False
      end>
    QelButtonOnClick = QelEdit1ButtonClick
    Anchors = [akLeft, akTop, akRight]
    TabOrder = 0
    Text = 'C:\Program Files\'
    OnChange = QelEdit1Change
  end
  object QelSpeedbutton1: TQelSpeedbutton
    Left = 280
    Top = 16
    Width = 23
    Height = 22
    QelValues.Strings = (
      'One'
      'Two'
      'Caf'#233)
    Spacing = -1
    Margin = $FF
  end
end
