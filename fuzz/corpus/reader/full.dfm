object Form1: TFrmRoot
  Caption = 'x'
  object P: TFrmPanel
    object W: TFrmWidget
      Left = 1
      Width = 2
      Visible = False
      Accel = 'q'
      Align = alTop
      Anchors = [akLeft]
      Caption = 'c'
      Ratio = 1.5
      Color = clRed
      Style.Face = 'F'
      Style.Bits = [fsBold]
      Lines.Strings = ('a' 'b')
      Items = <item Caption = 'i' Target = W OnPress = X end>
      Buddy = P
      OnClick = Y
    end
  end
  object AB: TFrmPair A = 1 B = 2 end
  inline F: TFrmPanel end
end
