object ScriptsForm: TForm
  Left = 100
  Top = 80
  Caption = 'Scripts: Łódź Київ 東京'
  ClientWidth = 448
  ClientHeight = 316
  Font.Height = -15
  object PolishLabel: TPanel
    Left = 8
    Top = 8
    Width = 110
    Height = 24
    Alignment = taLeftJustify
    BevelOuter = bvNone
    Caption = 'Polish'
  end
  object PolishEdit: TEdit
    Left = 124
    Top = 8
    Width = 316
    Height = 24
    TabOrder = 0
    Text = 'Łódź, ul. Piotrkowska 5'
  end
  object CyrillicLabel: TPanel
    Left = 8
    Top = 38
    Width = 110
    Height = 24
    Alignment = taLeftJustify
    BevelOuter = bvNone
    Caption = 'Cyrillic'
  end
  object CyrillicEdit: TEdit
    Left = 124
    Top = 38
    Width = 316
    Height = 24
    TabOrder = 1
    Text = 'Київ, Хрещатик 22'
  end
  object GreekLabel: TPanel
    Left = 8
    Top = 68
    Width = 110
    Height = 24
    Alignment = taLeftJustify
    BevelOuter = bvNone
    Caption = 'Greek'
  end
  object GreekEdit: TEdit
    Left = 124
    Top = 68
    Width = 316
    Height = 24
    TabOrder = 2
    Text = 'Σοφία Παπαδοπούλου'
  end
  object HebrewLabel: TPanel
    Left = 8
    Top = 98
    Width = 110
    Height = 24
    Alignment = taLeftJustify
    BevelOuter = bvNone
    Caption = 'Hebrew'
  end
  object HebrewEdit: TEdit
    Left = 124
    Top = 98
    Width = 316
    Height = 24
    BiDiMode = bdRightToLeft
    TabOrder = 3
    Text = 'שלום עולם'
  end
  object ArabicLabel: TPanel
    Left = 8
    Top = 128
    Width = 110
    Height = 24
    Alignment = taLeftJustify
    BevelOuter = bvNone
    Caption = 'Arabic'
  end
  object ArabicEdit: TEdit
    Left = 124
    Top = 128
    Width = 316
    Height = 24
    BiDiMode = bdRightToLeft
    TabOrder = 4
    Text = 'مرحبا بالعالم'
  end
  object CJKLabel: TPanel
    Left = 8
    Top = 158
    Width = 110
    Height = 24
    Alignment = taLeftJustify
    BevelOuter = bvNone
    Caption = 'CJK'
  end
  object CJKEdit: TEdit
    Left = 124
    Top = 158
    Width = 316
    Height = 24
    TabOrder = 5
    Text = '東京都千代田区 1-1'
  end
  object EmojiLabel: TPanel
    Left = 8
    Top = 188
    Width = 110
    Height = 24
    Alignment = taLeftJustify
    BevelOuter = bvNone
    Caption = 'Emoji'
  end
  object EmojiEdit: TEdit
    Left = 124
    Top = 188
    Width = 316
    Height = 24
    TabOrder = 6
    Text = 'Smile 😀 and ✓'
  end
  object CombiningLabel: TPanel
    Left = 8
    Top = 218
    Width = 110
    Height = 24
    Alignment = taLeftJustify
    BevelOuter = bvNone
    Caption = 'Combining'
  end
  object CombiningEdit: TEdit
    Left = 124
    Top = 218
    Width = 316
    Height = 24
    TabOrder = 7
    Text = 'Café noël'
  end
  object MaskLabel: TPanel
    Left = 8
    Top = 248
    Width = 110
    Height = 24
    Alignment = taLeftJustify
    BevelOuter = bvNone
    Caption = 'Mask >LLLL-00'
  end
  object MaskEdit: TMaskEdit
    Left = 124
    Top = 248
    Width = 120
    Height = 24
    EditMask = '>LLLL-00;1;_'
    TabOrder = 8
    Text = 'łódź12'
  end
  object PasswordEdit: TEdit
    Left = 260
    Top = 248
    Width = 180
    Height = 24
    PasswordChar = #183
    TabOrder = 9
    Text = 'Łódź東京'
  end
end
