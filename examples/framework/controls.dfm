object ControlsForm: TForm
  Left = 100
  Top = 80
  Caption = 'Framework controls'
  ClientWidth = 448
  ClientHeight = 224
  object ButtonBar: TPanel
    Left = 8
    Top = 8
    Width = 432
    Height = 36
    Caption = ''
    object NormalButton: TSpeedButton
      Left = 4
      Top = 4
      Width = 64
      Height = 28
      Caption = 'Normal'
    end
    object DownButton: TSpeedButton
      Left = 72
      Top = 4
      Width = 64
      Height = 28
      GroupIndex = 1
      Down = True
      Caption = 'Down'
    end
    object UpButton: TSpeedButton
      Left = 136
      Top = 4
      Width = 64
      Height = 28
      GroupIndex = 1
      Caption = 'Up'
    end
    object FlatButton: TSpeedButton
      Left = 204
      Top = 4
      Width = 64
      Height = 28
      Caption = 'Flat'
      Flat = True
    end
    object DisabledButton: TSpeedButton
      Left = 272
      Top = 4
      Width = 72
      Height = 28
      Caption = 'Disabled'
      Enabled = False
    end
    object GlyphButton: TSpeedButton
      Left = 348
      Top = 4
      Width = 80
      Height = 28
      Caption = 'Glyph'
      Glyph.Data = {
        36030000424D3603000000000000360000002800000010000000100000000100
        1800000000000003000000000000000000000000000000000000FF00FFFF00FF
        FF00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00
        FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF
        00FF004000FF00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FF
        FF00FFFF00FFFF00FFFF00FFFF00FF004000008000004000FF00FFFF00FFFF00
        FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FF00
        4000008000008000004000FF00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FF
        FF00FFFF00FFFF00FFFF00FFFF00FF004000008000008000008000004000FF00
        FFFF00FFFF00FFFF00FFFF00FFFF00FF00400000400000400000400000400000
        4000008000008000008000008000004000FF00FFFF00FFFF00FFFF00FF004000
        0080000080000080000080000080000080000080000080000080000080000080
        00004000FF00FFFF00FFFF00FF00400000800000800000800000800000800000
        8000008000008000008000008000008000008000004000FF00FFFF00FF004000
        0080000080000080000080000080000080000080000080000080000080000080
        00008000004000FF00FFFF00FF00400000800000800000800000800000800000
        8000008000008000008000008000008000004000FF00FFFF00FFFF00FFFF00FF
        0040000040000040000040000040000040000080000080000080000080000040
        00FF00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FF00
        4000008000008000008000004000FF00FFFF00FFFF00FFFF00FFFF00FFFF00FF
        FF00FFFF00FFFF00FFFF00FFFF00FF004000008000008000004000FF00FFFF00
        FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FF00
        4000008000004000FF00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FF
        FF00FFFF00FFFF00FFFF00FFFF00FFFF00FF004000FF00FFFF00FFFF00FFFF00
        FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF
        00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FFFF00FF}
    end
  end
  object PlainLabel: TPanel
    Left = 8
    Top = 56
    Width = 170
    Height = 21
    Alignment = taLeftJustify
    BevelOuter = bvNone
    Caption = 'Plain edit:'
  end
  object PlainEdit: TEdit
    Left = 184
    Top = 56
    Width = 256
    Height = 21
    TabOrder = 1
    Text = 'Type anything here'
  end
  object MaskedLabel: TPanel
    Left = 8
    Top = 88
    Width = 170
    Height = 21
    Alignment = taLeftJustify
    BevelOuter = bvNone
    Caption = 'Masked date (99/99/0000):'
  end
  object MaskedEdit: TMaskEdit
    Left = 184
    Top = 88
    Width = 120
    Height = 21
    EditMask = '!99/99/0000;1;_'
    TabOrder = 2
  end
  object ReadOnlyLabel: TPanel
    Left = 8
    Top = 120
    Width = 170
    Height = 21
    Alignment = taLeftJustify
    BevelOuter = bvNone
    Caption = 'Read-only edit:'
  end
  object ReadOnlyEdit: TEdit
    Left = 184
    Top = 120
    Width = 256
    Height = 21
    Color = clBtnFace
    ReadOnly = True
    TabOrder = 3
    Text = 'Can be selected, not changed'
  end
  object DisabledLabel: TPanel
    Left = 8
    Top = 152
    Width = 170
    Height = 21
    Alignment = taLeftJustify
    BevelOuter = bvNone
    Caption = 'Disabled edit:'
  end
  object DisabledEdit: TEdit
    Left = 184
    Top = 152
    Width = 256
    Height = 21
    Enabled = False
    TabOrder = 4
    Text = 'Cannot take the focus'
  end
  object PasswordLabel: TPanel
    Left = 8
    Top = 184
    Width = 170
    Height = 21
    Alignment = taLeftJustify
    BevelOuter = bvNone
    Caption = 'Password edit:'
  end
  object PasswordEdit: TEdit
    Left = 184
    Top = 184
    Width = 256
    Height = 21
    PasswordChar = '*'
    TabOrder = 5
    Text = 'secret'
  end
end
